/*
 * Sets captions of catalog dialog controls from the string table through get_string, chosen by the
 * sampler setting or a user field's name; also fills toolbar button records and escapes quotes for
 * SQL text.
 */
#include "CatalogText.h"

#include "AppServices.h"
#include "Config.h"
#include "MessageBoxes.h"

#include <wx/ctrlsub.h>
#include <wx/window.h>

namespace
{
constexpr int kArtistStringId = 5;
constexpr int kTitleStringId = 6;
constexpr int kYesStringId = 321;
constexpr int kNoStringId = 322;
constexpr int kUndefinedStringId = 332;

// False while no application services are installed, so a sampler then gets the numbered title
// captions.
bool SamplerTextUsed()
{
    IAppServices* services = GetAppServices();
    return services && services->GetConfig().m_SamplerUseText != 0;
}
} // namespace

void SetCDTitleText(bool sampler, wxWindow* first, wxWindow* second)
{
    // For a sampler with SamplerUseText 0, samplerText is false, so the captions are the numbered
    // titles and the first label stays enabled.
    bool samplerText = sampler && SamplerTextUsed();
    wxString firstText, secondText;
    if (!sampler || samplerText)
    {
        firstText = get_string(kArtistStringId) + ":";
        secondText = get_string(kTitleStringId) + ":";
    }
    else
    {
        firstText = wxString::Format("%s 1:", get_string(kTitleStringId));
        secondText = wxString::Format("%s 2:", get_string(kTitleStringId));
    }
    if (first)
    {
        first->SetLabel(firstText);
        // Enabled or disabled on every call, so a label disabled for one sampler is enabled again
        // for a normal CD.
        first->Enable(!samplerText);
    }
    if (second)
        second->SetLabel(secondText);
}

void FillCDSamplerComboBox(wxItemContainer* box)
{
    if (!box)
        return;
    box->Append(get_string(kNoStringId));
    box->Append(get_string(kYesStringId));
}

void SetUserFieldControlText(wxWindow* label, wxWindow* edit, const wxString& name)
{
    if (!label)
        return;
    if (!name.empty())
    {
        label->SetLabel(name + ":");
        return;
    }
    label->SetLabel(get_string(kUndefinedStringId));
    label->Disable();
    if (edit)
        edit->Disable();
}

void FillButtonStruct(SToolBarButton* button, int bitmap, int command, bool separator)
{
    if (!button)
        return;
    *button = SToolBarButton();
    button->bitmap = bitmap;
    button->command = command;
    if (separator)
    {
        button->state = SToolBarButton::kEnabled | SToolBarButton::kWrap;
        button->style = SToolBarButton::kSeparator;
    }
    else
    {
        button->state = SToolBarButton::kEnabled;
        button->style = SToolBarButton::kButton;
    }
}

void SqlPrepare(wxString& text)
{
    // For example, a"b becomes a""b.
    text.Replace("\"", "\"\"");
}

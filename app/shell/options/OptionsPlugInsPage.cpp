/*
 * Builds the plug-ins options page and runs its controls. The folder field is bound to m_strFolder
 * through a validator. The library and module choices are filled by the plug-in manager, and four
 * read-only fields show a module's information record. Choosing a library refills the module list
 * and clears the information, and choosing a module shows its record. The read button scans the
 * folder from the field's current text, notifies the host and refills the libraries. Every handler
 * skips the manager when the host has none, and only the folder reaches the settings, in
 * StoreValues.
 */
#include "shell/options/OptionsPlugInsPage.h"

#include "Config.h"
#include "MessageBoxes.h"
#include "Misc.h"
#include "PlugInManager.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

#include <cstring>

namespace
{
// The information controls' ids, in the order of the labels and of InformationTexts' array;
// ShowInformation pairs the entries at each index i.
constexpr int kInformationFields[] = {COptionsPlugInsPage::kVersion, COptionsPlugInsPage::kCopyright,
                                      COptionsPlugInsPage::kURL, COptionsPlugInsPage::kComment};

// Reads a fixed char array as UTF-8 up to its first NUL, or up to its full size N when it has
// none, so a field without a terminator is never read past its end; a char[8] holding "1.0" gives
// three characters.
template <std::size_t N> wxString FieldText(const char (&field)[N])
{
    return wxString::FromUTF8(field, strnlen(field, N));
}
} // namespace

COptionsPlugInsPage::COptionsPlugInsPage(wxWindow* parent, const SOptionsHost& host)
    : COptionsPage(parent, 30731, host)
{
    // Without settings the folder starts empty.
    if (host.config)
        m_strFolder = host.config->m_PlugInDirectory;

    auto* top = new wxBoxSizer(wxVERTICAL);
    // Three columns: the label, the control, and either the browse button or an empty spacer on
    // the two choice rows.
    auto* grid = new wxFlexGridSizer(3, 4, 8);
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, wxID_ANY, "&Verzeichnis:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxTextCtrl(this, kFolder, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                             wxGenericValidator(&m_strFolder)),
              1, wxEXPAND);
    grid->Add(new wxButton(this, kBrowse, "...", wxDefaultPosition, wxSize(40, -1)));
    grid->Add(new wxStaticText(this, wxID_ANY, "&Bibliothek:"), 0, wxALIGN_CENTER_VERTICAL);
    // SelectedData reads back the client data of the selected entry and passes it to the manager.
    m_pLibraries = new wxChoice(this, kLibrary);
    grid->Add(m_pLibraries, 1, wxEXPAND);
    grid->AddSpacer(0);
    grid->Add(new wxStaticText(this, wxID_ANY, "&Modul:"), 0, wxALIGN_CENTER_VERTICAL);
    m_pModules = new wxChoice(this, kModule);
    grid->Add(m_pModules, 1, wxEXPAND);
    grid->AddSpacer(0);
    top->Add(grid, 0, wxEXPAND | wxALL, 6);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, kRead, "&Plug-ins aktualisieren"), 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, kSettings, "&Einstellungen..."));
    top->Add(buttons, 0, wxALL, 6);

    auto* information = new wxStaticBoxSizer(wxVERTICAL, this, " Informationen ");
    auto* fields = new wxFlexGridSizer(2, 4, 8);
    fields->AddGrowableCol(1);
    static const char* const labels[] = {"Version:", "Copyright:", "URL:", "Kommentar:"};
    // i runs over the four labels and ids together; only the comment field is multiline, 60 pixels
    // high.
    for (std::size_t i = 0; i < 4; ++i)
    {
        // The controls are children of the static box, which a wxStaticBoxSizer expects of its
        // items.
        fields->Add(new wxStaticText(information->GetStaticBox(), wxID_ANY, labels[i]), 0, wxALIGN_CENTER_VERTICAL);
        const long style = kInformationFields[i] == kComment ? wxTE_READONLY | wxTE_MULTILINE : wxTE_READONLY;
        fields->Add(new wxTextCtrl(information->GetStaticBox(), kInformationFields[i], wxString(), wxDefaultPosition,
                                   wxSize(-1, kInformationFields[i] == kComment ? 60 : -1), style),
                    1, wxEXPAND);
    }
    information->Add(fields, 1, wxEXPAND | wxALL, 4);
    top->Add(information, 1, wxEXPAND | wxALL, 6);
    SetSizer(top);

    Bind(wxEVT_BUTTON, &COptionsPlugInsPage::OnRead, this, kRead);
    Bind(wxEVT_BUTTON, &COptionsPlugInsPage::OnSettings, this, kSettings);
    Bind(wxEVT_BUTTON, &COptionsPlugInsPage::OnBrowse, this, kBrowse);
    Bind(wxEVT_CHOICE, &COptionsPlugInsPage::OnLibrary, this, kLibrary);
    Bind(wxEVT_CHOICE, &COptionsPlugInsPage::OnModule, this, kModule);
    // The library list is filled once here; the module list stays empty until a library is chosen.
    if (host.plugIns)
        host.plugIns->FillLibrariesInComboBox(m_pLibraries);
}

void COptionsPlugInsPage::StoreValues(CConfig& config)
{
    config.m_PlugInDirectory = m_strFolder;
}

std::array<wxString, 4> COptionsPlugInsPage::InformationTexts(const SPlugInInformation& information)
{
    return {FieldText(information.szVersion), FieldText(information.szCopyright), FieldText(information.szURL),
            FieldText(information.szComment)};
}

void* COptionsPlugInsPage::SelectedData(wxChoice* choice) const
{
    // With no entry selected (wxNOT_FOUND) the result is null rather than client data.
    const int selection = choice->GetSelection();
    return selection == wxNOT_FOUND ? nullptr : choice->GetClientData(static_cast<unsigned>(selection));
}

void COptionsPlugInsPage::ShowInformation(const std::array<wxString, 4>& texts)
{
    // An empty array ({}) clears all four fields; ChangeValue sends no text event.
    for (std::size_t i = 0; i < texts.size(); ++i)
        wxStaticCast(FindWindow(kInformationFields[i]), wxTextCtrl)->ChangeValue(texts[i]);
}

void COptionsPlugInsPage::OnRead(wxCommandEvent&)
{
    // Copies the folder control into m_strFolder first, so the scan uses what is typed rather than
    // what was last stored.
    TransferDataFromWindow();
    CPlugInManager* plugIns = Host().plugIns;
    if (!plugIns)
        return;
    plugIns->ReadPlugIns(m_strFolder);
    // Lets the host redo what depends on the plug-ins before this page's lists are refilled.
    if (Host().plugInsRead)
        Host().plugInsRead();
    // The module list and the information belong to the previous scan, so both are emptied before
    // the libraries are listed again.
    m_pModules->Clear();
    ShowInformation({});
    plugIns->FillLibrariesInComboBox(m_pLibraries);
}

void COptionsPlugInsPage::OnLibrary(wxCommandEvent&)
{
    // A new library makes the shown modules and information stale; with no library selected the
    // manager gets null.
    m_pModules->Clear();
    ShowInformation({});
    if (Host().plugIns)
        Host().plugIns->FillModulesInComboBox(m_pModules, SelectedData(m_pLibraries));
}

void COptionsPlugInsPage::OnModule(wxCommandEvent&)
{
    // The selected module's data, null when none is selected, goes to the manager, and its record
    // is shown field by field.
    if (Host().plugIns)
        ShowInformation(InformationTexts(Host().plugIns->GetPlugInInformation(SelectedData(m_pModules))));
}

void COptionsPlugInsPage::OnSettings(wxCommandEvent&)
{
    // Nothing happens while no module is selected.
    void* module = SelectedData(m_pModules);
    // The module's options dialog gets the sheet's top-level window as its parent.
    if (module && Host().plugIns)
        Host().plugIns->ChangeOptions(module, wxGetTopLevelParent(this));
}

void COptionsPlugInsPage::OnBrowse(wxCommandEvent&)
{
    // Browsing starts from the text in the field rather than m_strFolder, and the choice is
    // written back into the field only; the validator copies it into m_strFolder at the next
    // transfer from the window.
    auto* edit = wxStaticCast(FindWindow(kFolder), wxTextCtrl);
    const wxString folder = CMisc::BrowseForDirectory(this, get_string(593), edit->GetValue());
    // An empty result, as from a cancelled browse, leaves the field unchanged.
    if (!folder.empty())
        edit->ChangeValue(folder);
}

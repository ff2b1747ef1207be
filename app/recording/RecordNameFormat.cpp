/*
 * A dialog for editing the free naming format. The edit starts from the stored
 * "RecordNameFreeFormat" value, and each change refreshes the example label through
 * CRecordFileNames::GetFreeFormatExample for the dialog's CD. The ">" button pops up a menu whose
 * items insert placeholder text. OK writes the edit's text back to the same setting.
 */
#include "RecordNameFormat.h"

#include "Config.h"
#include "RecordFileNames.h"

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
constexpr int kFormatEditId = 1408;
constexpr int kExampleId = 1409;
constexpr int kPlaceholderButtonId = 1410;
const char* const kFreeFormatValue = "RecordNameFreeFormat";
} // namespace

CRecordNameFormat::CRecordNameFormat(wxWindow* parent, const CCD& cd)
    : wxDialog(parent, wxID_ANY, "Freies Format"), m_CD(cd)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* forbidden = new wxStaticText(this, wxID_ANY,
                                       wxString::FromUTF8("Geben Sie das Format für die Dateinamen ein. Die Zeichen "
                                                          "\\ / : * ? \" < > | sind in Dateinamen nicht erlaubt."));
    forbidden->Wrap(360);
    top->Add(forbidden, 0, wxALL, 8);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_pFormat = new wxTextCtrl(this, kFormatEditId, CConfig::ReadGlobalRegistryKeyString(kFreeFormatValue, ""));
    row->Add(m_pFormat, 1, wxRIGHT | wxALIGN_CENTER_VERTICAL, 4);
    row->Add(new wxButton(this, kPlaceholderButtonId, ">", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT), 0);
    top->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    top->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("Beispiel für das gewählte Format:")), 0,
             wxLEFT | wxRIGHT | wxTOP, 8);
    m_pExample = new wxStaticText(this, kExampleId, wxString(), wxDefaultPosition, wxSize(360, -1), wxST_NO_AUTORESIZE);
    top->Add(m_pExample, 0, wxEXPAND | wxALL, 8);
    top->Add(CreateSeparatedButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
    CentreOnParent();

    m_pFormat->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { UpdateExample(); });
    Bind(wxEVT_BUTTON, &CRecordNameFormat::OnPlaceholderButton, this, kPlaceholderButtonId);
    // One handler serves the menu ids from kMenuCDTitle to kMenuArtist; GetPlaceholder maps each
    // id to its text.
    Bind(wxEVT_MENU, &CRecordNameFormat::OnPlaceholder, this, kMenuCDTitle, kMenuArtist);
    Bind(wxEVT_BUTTON, &CRecordNameFormat::OnOK, this, wxID_OK);
    UpdateExample();
}

// These strings must match those that ReplacePlaceholders in RecordFileNames.cpp looks for, or an
// inserted placeholder would never be expanded. An unknown id inserts nothing.
wxString CRecordNameFormat::GetPlaceholder(int menuId)
{
    switch (menuId)
    {
    case kMenuArtist:
        return "[Interpret]";
    case kMenuCDTitle:
        return "[CD Titel]";
    case kMenuTrackTitle:
        return "[Liedname]";
    case kMenuTrackNumber:
        return "[Liednummer]";
    case kMenuTrackLength:
        return wxString::FromUTF8("[Liedlänge]");
    case kMenuTrackCount:
        return "[Lieder gesamt]";
    default:
        return wxString();
    }
}

wxString CRecordNameFormat::GetExample() const
{
    // Returns the example as it is currently shown, which the last UpdateExample set.
    return m_pExample->GetLabel();
}

void CRecordNameFormat::UpdateExample()
{
    m_pExample->SetLabel(CRecordFileNames::GetFreeFormatExample(m_pFormat->GetValue(), m_CD));
}

void CRecordNameFormat::OnPlaceholderButton(wxCommandEvent&)
{
    wxMenu menu;
    menu.Append(kMenuArtist, "Interpret");
    menu.Append(kMenuCDTitle, "CD Titel");
    menu.Append(kMenuTrackTitle, "Liedname");
    menu.Append(kMenuTrackNumber, "Liednummer");
    menu.Append(kMenuTrackLength, wxString::FromUTF8("Liederlänge"));
    menu.Append(kMenuTrackCount, "Lieder gesamt");
    // PopupMenu returns once the menu closes; a chosen item sends its menu event to this dialog,
    // which OnPlaceholder handles.
    PopupMenu(&menu);
}

void CRecordNameFormat::OnPlaceholder(wxCommandEvent& event)
{
    // Replaces the selection, or goes in at the caret when nothing is selected.
    m_pFormat->WriteText(GetPlaceholder(event.GetId()));
    // The example is refreshed after the text is inserted.
    UpdateExample();
}

void CRecordNameFormat::OnOK(wxCommandEvent& event)
{
    CConfig::WriteGlobalRegistryKeyString(kFreeFormatValue, m_pFormat->GetValue());
    // Skip lets the dialog's default OK handling go on and close it once the setting is written.
    event.Skip();
}

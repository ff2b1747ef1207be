/*
 * Builds the catalog options page, whose controls are tied by wxGenericValidator to the fields of
 * a COptDatabaseModel. The constructor loads that model from the host's config when there is one.
 * The directory picker has no validator, so the two transfer overrides copy its path by hand next
 * to the base class's validator transfer. Every check box toggle runs UpdateControls, which copies
 * the two governing boxes into the model and enables the backup directory and the sampler text by
 * the model's rules. StoreValues writes the model into a config.
 */
#include "shell/options/OptDatabase.h"

#include "Config.h"
#include "ui/Utf8Text.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/filepicker.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>
#include <wx/valgen.h>

COptDatabase::COptDatabase(wxWindow* parent, const SOptionsHost& host) : COptionsPage(parent, 133, host)
{
    // Without a config the model keeps its defaults: an empty count text and every option off.
    if (host.config)
        m_model.Load(*host.config);

    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* count = new wxBoxSizer(wxHORIZONTAL);
    count->Add(new wxStaticText(this, wxID_ANY, U("&Maximale Anzahl anzuzeigender CDs:")), 0,
               wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    // The validator binds the combo's text to the string m_MaxShowCDs. The drop-down style also
    // accepts typed text besides the listed choices, and the model turns that text into a number
    // only on Store.
    count->Add(new wxComboBox(this, kMaxShowCDs, wxString(), wxDefaultPosition, wxSize(140, -1),
                              COptDatabaseModel::MaxShowCDsChoices(), wxCB_DROPDOWN,
                              wxGenericValidator(&m_model.m_MaxShowCDs)));
    top->Add(count, 0, wxALL, 4);

    // The helper both creates the box and adds it to the top sizer, so the order of the calls
    // below is the order on screen.
    auto addCheck = [this, top](int id, const char* label, bool* value) {
        auto* box = new wxCheckBox(this, id, U(label), wxDefaultPosition, wxDefaultSize, 0, wxGenericValidator(value));
        top->Add(box, 0, wxALL, 4);
        return box;
    };
    addCheck(1043, "Bei neuer CD &automatisch \"Erfassen\"-Dialog öffnen", &m_model.m_AutoNewOpen);
    addCheck(1155, "&Nur belegte Kennzeichen anzeigen", &m_model.m_ShowOnlyUsedCodes);
    addCheck(kAutoBackup, "Automatische &Sicherheitskopie anlegen", &m_model.m_AutoBackup);
    auto* directory = new wxBoxSizer(wxHORIZONTAL);
    directory->Add(new wxStaticText(this, wxID_ANY, U("&Verzeichnis:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    // The picker is kept in m_pDirectory because the transfer methods set and read its path
    // directly instead of through a validator.
    m_pDirectory = new wxDirPickerCtrl(this, kBackupDirectory, wxString(), U("Verzeichnis"), wxDefaultPosition,
                                       wxDefaultSize, wxDIRP_USE_TEXTCTRL | wxDIRP_DIR_MUST_EXIST);
    // The page is German in every language, and so is its button (wx's own
    // label would follow wx's translations instead).
    if (auto* browse = wxDynamicCast(m_pDirectory->GetPickerCtrl(), wxButton);
        browse && browse->GetLabel() == wxGetTranslation(wxDirPickerWidgetLabel))
        browse->SetLabel(U("Durchsuchen..."));
    directory->Add(m_pDirectory, 1);
    // The side borders of 24 indent the directory row under the backup check box that enables it.
    top->Add(directory, 0, wxEXPAND | wxLEFT | wxRIGHT, 24);
    addCheck(1012, "Suche im &Dialog \"Bearbeiten Katalog\" automatisch starten", &m_model.m_AutoSearch);
    addCheck(1247, "Im Datum-Feld automatisch &Tagesdatum vorgeben", &m_model.m_AutoDateToday);
    addCheck(1258, "&Keine doppelten Archivnummern erlauben", &m_model.m_NoDupArchiveNumber);

    auto* sampler = new wxStaticBoxSizer(wxVERTICAL, this, "Sampler");
    // The sampler controls are children of the static box, not of the page. FindWindow on the page
    // still reaches them by id because it searches all descendants.
    sampler->Add(new wxCheckBox(sampler->GetStaticBox(), kSamplerUseText,
                                U("&Bei Samplern fester Text im \"Interpret\"-Feld"), wxDefaultPosition, wxDefaultSize, 0,
                                wxGenericValidator(&m_model.m_SamplerUseText)),
                 0, wxALL, 4);
    auto* text = new wxBoxSizer(wxHORIZONTAL);
    // The label has an id of its own so UpdateControls can grey it out together with the text box.
    text->Add(new wxStaticText(sampler->GetStaticBox(), kSamplerLabel, U("Te&xt:")), 0,
              wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    text->Add(new wxTextCtrl(sampler->GetStaticBox(), kSamplerText, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                             wxGenericValidator(&m_model.m_SamplerText)),
              1);
    sampler->Add(text, 0, wxEXPAND | wxALL, 4);
    top->Add(sampler, 0, wxEXPAND | wxALL, 4);
    SetSizer(top);

    // Bound without an id, so every check box on the page triggers UpdateControls, not only the
    // two that govern enabling. The extra calls only apply the same state again.
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateControls(); });
}

bool COptDatabase::TransferDataToWindow()
{
    // The base transfer runs first so the validators have filled the check boxes before
    // UpdateControls reads them. The picker's path is set whatever the base returns.
    const bool done = COptionsPage::TransferDataToWindow();
    m_pDirectory->SetPath(m_model.m_AutoBackupDirectory);
    UpdateControls();
    return done;
}

bool COptDatabase::TransferDataFromWindow()
{
    // The path reaches the model even when a validator in the base transfer fails.
    m_model.m_AutoBackupDirectory = m_pDirectory->GetPath();
    return COptionsPage::TransferDataFromWindow();
}

void COptDatabase::StoreValues(CConfig& config)
{
    m_model.Store(config);
}

void COptDatabase::UpdateControls()
{
    // These flags are read straight from the boxes, so the enable rules follow the screen before
    // any TransferDataFromWindow runs.
    m_model.m_AutoBackup = wxStaticCast(FindWindow(kAutoBackup), wxCheckBox)->GetValue();
    m_model.m_SamplerUseText = wxStaticCast(FindWindow(kSamplerUseText), wxCheckBox)->GetValue();
    // For example, unticking the backup box disables the picker, while the stored path stays as it
    // is.
    m_pDirectory->Enable(m_model.IsBackupDirectoryEnabled());
    FindWindow(kSamplerText)->Enable(m_model.IsSamplerTextEnabled());
    FindWindow(kSamplerLabel)->Enable(m_model.IsSamplerTextEnabled());
}

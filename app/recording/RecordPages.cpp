/*
 * Builds the recording wizard's pages on top of wxWizardPageSimple. Each page shares one frame: a
 * bold caption, an optional wrapped explanation and a body sizer to which the page adds its
 * controls. Most controls are found again later by window id through the small helpers below.
 * Previous and next pages are asked of the sheet from the page id, the record type and the
 * what-choice, so the choices on the kind and what pages change the page order. Pages read and
 * write the sheet's recorder and the quality page directly, so the folder and target pages depend
 * on the quality page's values when they activate. LeaveForward checks the entries and stores the
 * last choices under global registry keys.
 */
#include "RecordPages.h"

#include "CD.h"
#include "CDAudioEngine.h"
#include "Config.h"
#include "ExternalCompression.h"
#include "MessageBoxes.h"
#include "Misc.h"
#include "RecordDirectOptionsDlg.h"
#include "RecordFileNames.h"
#include "RecordNameFormat.h"
#include "RecordSheet.h"
#include "RecordWMASettings.h"
#include "Recorder.h"
#include "RecorderHost.h"
#include "ChooseTracksDlg.h"
#include "TimeText.h"
#include "TrackCompressor.h"
#include "ui/CommonCheckDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
// Ids of texts, handed to get_string, MessageResBox, ErrorResBox or the track chooser dialog,
// which turn them into the shown strings.
constexpr unsigned kBadTrack = 62;
constexpr unsigned kTooManyTracks = 39801;
constexpr unsigned kInvalidValue = 431;
constexpr unsigned kDirectoryMissing = 507;
constexpr unsigned kCannotCreateDirectory = 27;
constexpr unsigned kChooseACMFormat = 509;
constexpr unsigned kChooseWMAFormat = 524;
constexpr unsigned kSeveralDrives = 590;
constexpr unsigned kChooseTracksCaption = 323;
constexpr unsigned kChooseTracksPrompt = 324;
constexpr unsigned kBrowseTitle = 417;

// Null when the page has no child with this id or the child is not a radio button, so every caller
// must handle null.
wxRadioButton* Radio(const wxWindow* page, int id)
{
    return dynamic_cast<wxRadioButton*>(page->FindWindow(id));
}

// A missing control counts as unchecked, which is why the getters below fall back to a default
// choice when nothing matches.
bool Checked(const wxWindow* page, int id)
{
    wxRadioButton* radio = Radio(page, id);
    return radio && radio->GetValue();
}

// Setting a wx radio button clears the others of its group; an unknown id does nothing.
void Check(const wxWindow* page, int id)
{
    if (wxRadioButton* radio = Radio(page, id))
        radio->SetValue(true);
}

// Works on any child window, not only radios, so it also enables buttons and check boxes by id.
void EnableControl(const wxWindow* page, int id, bool enable)
{
    if (wxWindow* window = page->FindWindow(id))
        window->Enable(enable);
}

// A plain message box with the application's title.
void PlainBox(const wxString& text)
{
    melmisc_detail::ShowBox(melmisc_detail::MainWindow(), text, melmisc_detail::AppTitle(),
                            wxOK | wxICON_EXCLAMATION, kMessageBoxTextLimit);
}

// Wraps at 400 pixels so the long texts break into lines inside the page; the parent window owns
// the label once the caller adds it to a sizer.
wxStaticText* Explanation(wxWindow* parent, const wxString& text)
{
    auto* label = new wxStaticText(parent, wxID_ANY, text);
    label->Wrap(400);
    return label;
}
} // namespace

// The page frame

CRecordPage::CRecordPage(CRecordSheet* sheet, int id, const wxString& caption, const wxString& explanation)
    : wxWizardPageSimple(sheet), m_pSheet(sheet), m_nId(id)
{
    // Layout is caption, then the explanation only if there is one, then the body, which takes all
    // spare height.
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* title = new wxStaticText(this, wxID_ANY, caption);
    title->SetFont(title->GetFont().Bold());
    top->Add(title, 0, wxBOTTOM, 8);
    if (!explanation.empty())
        top->Add(Explanation(this, explanation), 0, wxBOTTOM, 10);
    // Body() returns this sizer; derived constructors run after this one, so it always exists when
    // they add controls.
    m_pBody = new wxBoxSizer(wxVERTICAL);
    top->Add(m_pBody, 1, wxEXPAND);
    SetSizer(top);
}

// Computed on every call, not linked once, so a change of kind or what-choice on an earlier page
// changes the sequence without relinking pages.
wxWizardPage* CRecordPage::GetPrev() const
{
    return m_pSheet->GetPage(CRecordSheet::PreviousPage(m_nId, m_pSheet->GetRecordType(), m_pSheet->GetWhat()));
}

wxWizardPage* CRecordPage::GetNext() const
{
    return m_pSheet->GetPage(CRecordSheet::NextPage(m_nId, m_pSheet->GetRecordType(), m_pSheet->GetWhat()));
}

// first=true starts a new wx radio group; later radios without the flag join it until the next
// group start. On the quality page, for example, 1296/1297 form one group and 1298/1299 another.
wxRadioButton* CRecordPage::AddRadio(int id, const wxString& label, bool first)
{
    auto* radio = new wxRadioButton(this, id, label, wxDefaultPosition, wxDefaultSize, first ? wxRB_GROUP : 0);
    m_pBody->Add(radio, 0, wxTOP, 4);
    return radio;
}

// Page 1

CRecordKindPage::CRecordKindPage(CRecordSheet* sheet)
    : CRecordPage(sheet, CRecordSheet::kKindPage, "Aufnahme von Liedern - Art der Aufnahme",
                  wxString::FromUTF8("Dieser Assistent nimmt Lieder der eingelegten CD in Sound-Dateien auf. "
                                     "Wählen Sie zuerst, wie aufgenommen wird."))
{
    // Digital first: it starts the group and is checked by default, so GetKind reports digital
    // until the user picks the sound card.
    AddRadio(1292, "&Direkt mit Melvora", true);
    Body()->Add(Explanation(this, wxString::FromUTF8("Die Lieder werden digital von der CD gelesen: schnell und "
                                                     "ohne Verlust an Qualität.")),
                0, wxLEFT | wxBOTTOM, 20);
    AddRadio(1293, wxString::FromUTF8("Über &Soundkarte"));
    Body()->Add(Explanation(this, wxString::FromUTF8("Die CD wird abgespielt und ihr Signal am Eingang der "
                                                     "Soundkarte aufgenommen, für Laufwerke, die Audio-Daten nicht "
                                                     "digital lesen können.")),
                0, wxLEFT | wxBOTTOM, 20);
    Body()->Add(new wxButton(this, 1328, "&Erweitert..."), 0, wxTOP, 8);
    // Bound without an id, so every radio on the page updates the enabling.
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdateEnabling(); });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RunAdvancedOptions(); }, 1328);
}

int CRecordKindPage::GetKind() const
{
    // Any state other than the sound-card radio checked, including none checked, counts as
    // digital.
    return Checked(this, 1293) ? CRecorder::kRecordSoundCard : CRecorder::kRecordDigital;
}

void CRecordKindPage::SetKind(int kind)
{
    // Any kind other than digital selects the sound-card radio.
    Check(this, kind == CRecorder::kRecordDigital ? 1292 : 1293);
    UpdateEnabling();
}

void CRecordKindPage::UpdateEnabling()
{
    // The advanced options only apply to digital extraction.
    EnableControl(this, 1328, GetKind() == CRecorder::kRecordDigital);
}

void CRecordKindPage::Activate()
{
    UpdateEnabling();
    // The drive question is asked on the first activation only, for the lifetime of this page.
    if (m_bAskedForDrive)
        return;
    m_bAskedForDrive = true;
    // Only with more than one drive and no stored drive (the default -1 means no key): the user is
    // told and the options dialog is opened at once to pick one.
    if (CCDAudioEngine::GetNumberOfDrives() > 1 && CConfig::ReadGlobalRegistryKeyInt("LastDAEDrive", -1) < 0)
    {
        PlainBox(get_string(kSeveralDrives));
        RunAdvancedOptions();
    }
}

void CRecordKindPage::RunAdvancedOptions()
{
    CRecorder& recorder = Sheet()->GetRecorder();
    // Recorder fields are copied into the dialog and back only on OK, so Cancel leaves the
    // recorder unchanged.
    CRecordDirectOptionsDlg dialog(recorder.m_nDrive, this);
    dialog.m_nCopyMode = recorder.CopyMode;
    dialog.m_nSpinUp = recorder.SpinUpDrive;
    dialog.m_nWaitSeconds = recorder.SpinUpWaitTimeSec;
    if (dialog.ShowModal() != wxID_OK)
        return;
    recorder.m_nDrive = dialog.m_nDrive;
    recorder.CopyMode = dialog.m_nCopyMode;
    recorder.SpinUpDrive = dialog.m_nSpinUp;
    recorder.SpinUpWaitTimeSec = dialog.m_nWaitSeconds;
}

// Page 2

CRecordWhatPage::CRecordWhatPage(CRecordSheet* sheet)
    : CRecordPage(sheet, CRecordSheet::kWhatPage, "Aufnahme von Liedern - Was aufnehmen?",
                  wxString::FromUTF8("Wählen Sie, was von der CD aufgenommen wird."))
{
    AddRadio(1294, "&Gesamte CD", true);
    AddRadio(1295, "&Einzelne Lieder");
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_pTracks = new wxTextCtrl(this, 1001, wxString(), wxDefaultPosition, wxSize(300, -1));
    // The track list text is capped at 999 characters.
    m_pTracks->SetMaxLength(999);
    m_pChoose = new wxButton(this, 1303, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    row->Add(m_pTracks, 1, wxRIGHT, 4);
    row->Add(m_pChoose);
    Body()->Add(row, 0, wxEXPAND | wxLEFT | wxTOP, 20);
    // Added after the text row but without a group flag, so it still belongs to the group of the
    // two radios above.
    AddRadio(1296, "&A <-> B");

    // Restores the last choice. A stored 1296 is used only while the host's A-B span is active,
    // and any other value falls back to the whole CD; e.g. 1296 with A-B inactive becomes 1294.
    int radio = CConfig::ReadGlobalRegistryKeyInt("LastRecordSize", 1294);
    if (radio != 1295 && (radio != 1296 || !sheet->GetRecorder().GetHost().IsABActive()))
        radio = 1294;
    Check(this, radio);
    UpdateEnabling();
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdateEnabling(); });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseTracks(); }, 1303);
}

int CRecordWhatPage::GetWhat() const
{
    if (Checked(this, 1295))
        return CRecorder::kSingleTracks;
    return Checked(this, 1296) ? CRecorder::kABSpan : CRecorder::kWholeCD;
}

wxString CRecordWhatPage::GetTrackText() const
{
    return m_pTracks->GetValue();
}

void CRecordWhatPage::SetTrackText(const wxString& text)
{
    m_pTracks->ChangeValue(text);
}

void CRecordWhatPage::UpdateEnabling()
{
    const bool single = GetWhat() == CRecorder::kSingleTracks;
    m_pTracks->Enable(single);
    m_pChoose->Enable(single);
    // The A-B radio is disabled whenever the host has no active A-B span.
    EnableControl(this, 1296, Sheet()->GetRecorder().GetHost().IsABActive());
}

void CRecordWhatPage::ChooseTracks()
{
    CRecorder& recorder = Sheet()->GetRecorder();
    // The dialog gets the 199-int array's storage and size; after OK the array is read as a list
    // ended by the first 0, so {3, 7, 0, ...} becomes "3, 7". Cancel leaves the text as it was.
    CChooseTracksDlg dialog(m_ChosenTracks.data(), static_cast<int>(m_ChosenTracks.size()), kChooseTracksCaption,
                            kChooseTracksPrompt, CChooseTracksDlg::kOnceOnly, recorder.GetHost(), this);
    if (dialog.ShowModal() != wxID_OK)
        return;
    wxString text;
    for (int track : m_ChosenTracks)
    {
        if (track == 0)
            break;
        // The separator goes only between entries, never before the first one.
        text += (text.empty() ? "" : ", ") + wxString::Format("%d", track);
    }
    m_pTracks->ChangeValue(text);
}

bool CRecordWhatPage::LeaveForward()
{
    // Only the single-track choice needs checking; the track text is parsed against the current
    // CD's track count.
    if (GetWhat() == CRecorder::kSingleTracks)
    {
        const int count = Sheet()->GetRecorder().GetHost().GetCurrentCD().GetTrackCount();
        std::vector<int> tracks;
        if (!CRecorder::ParseTrackText(GetTrackText(), count, &tracks))
        {
            // Good numbers that are simply too many get their own message.
            const bool tooMany = CRecorder::ParseTrackText(GetTrackText(), count, nullptr, false);
            MessageResBox(tooMany ? kTooManyTracks : kBadTrack, wxOK | wxICON_EXCLAMATION);
            return false;
        }
    }
    // The checked radio id is stored, the same value the constructor reads back; it is stored for
    // every choice, not only for single tracks.
    CConfig::WriteGlobalRegistryKeyInt("LastRecordSize", Checked(this, 1295) ? 1295 : Checked(this, 1296) ? 1296 : 1294);
    return true;
}

// Page 5

CRecordPartPage::CRecordPartPage(CRecordSheet* sheet)
    : CRecordPage(sheet, CRecordSheet::kPartPage, "Aufnahme von Liedern - Was aufnehmen?",
                  wxString::FromUTF8("Sie können jedes Lied ganz aufnehmen oder nur einen Teil davon, zum Beispiel "
                                     "für eine Vorschau."))
{
    AddRadio(1308, "&Jedes Lied komplett aufnehmen", true);
    AddRadio(1309, "&Teilweise (MM:SS):");
    // Each time row is an edit plus a spin button held at 0 in the range -1..1. The spin handler
    // resets it to 0 after every click, so it never sticks at a limit and each click gives exactly
    // one up or down event.
    auto timeRow = [this](int editId, int spinId, wxTextCtrl*& edit, wxSpinButton*& spin)
    {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        edit = new wxTextCtrl(this, editId, wxString(), wxDefaultPosition, wxSize(80, -1));
        spin = new wxSpinButton(this, spinId, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
        spin->SetRange(-1, 1);
        spin->SetValue(0);
        row->Add(edit, 0, wxALIGN_CENTER_VERTICAL);
        row->Add(spin, 0, wxALIGN_CENTER_VERTICAL);
        Body()->Add(row, 0, wxLEFT | wxTOP, 20);
    };
    // The spin id 1130 is what Spin uses to tell the length row from the position row.
    timeRow(1310, 1130, m_pLength, m_pLengthSpin);
    auto* where = new wxBoxSizer(wxVERTICAL);
    where->Add(new wxRadioButton(this, 1311, "&Mitte der Lieder", wxDefaultPosition, wxDefaultSize, wxRB_GROUP));
    where->Add(new wxRadioButton(this, 1312, "&Folgende Position (MM:SS):"), 0, wxTOP, 4);
    Body()->Add(where, 0, wxLEFT | wxTOP, 20);
    timeRow(1313, 1094, m_pPosition, m_pPositionSpin);

    Bind(wxEVT_RADIOBUTTON,
         [this](wxCommandEvent& event)
         {
             // The first switch to partial fills a 5-second length (Long2Time takes milliseconds)
             // and a zero position, but only into empty fields, so the user's entries are kept.
             if (event.GetId() == 1309 && m_pLength->GetValue().empty())
                 m_pLength->ChangeValue(CMisc::Long2Time(5000));
             if (event.GetId() == 1312 && m_pPosition->GetValue().empty())
                 m_pPosition->ChangeValue(CMisc::Long2Time(0));
             UpdateEnabling();
         });
    auto spin = [this](wxSpinEvent& event, int delta)
    {
        // Any spin other than 1130 moves the position field.
        Spin(event.GetId() == 1130, delta);
        static_cast<wxSpinButton*>(event.GetEventObject())->SetValue(0);
    };
    Bind(wxEVT_SPIN_UP, [spin](wxSpinEvent& event) { spin(event, +1); });
    Bind(wxEVT_SPIN_DOWN, [spin](wxSpinEvent& event) { spin(event, -1); });
    UpdateEnabling();
}

// Seconds become milliseconds for Long2Time, e.g. 30 gives Long2Time(30000). A negative value
// picks whole tracks or the middle and leaves the field unchanged.
void CRecordPartPage::SetValues(int recordLength, int recordStart)
{
    Check(this, recordLength >= 0 ? 1309 : 1308);
    if (recordLength >= 0)
        m_pLength->ChangeValue(CMisc::Long2Time(recordLength * 1000L));
    Check(this, recordStart >= 0 ? 1312 : 1311);
    if (recordStart >= 0)
        m_pPosition->ChangeValue(CMisc::Long2Time(recordStart * 1000L));
    UpdateEnabling();
}

int CRecordPartPage::GetRecordLength() const
{
    // The milliseconds from the field are cut to whole seconds, e.g. 90500 gives 90; -1 means
    // whole tracks.
    return Checked(this, 1309) ? static_cast<int>(time2long(m_pLength->GetValue()) / 1000) : -1;
}

int CRecordPartPage::GetRecordStart() const
{
    // A start is given only for a partial recording at a set position; whole tracks or the middle
    // give -1.
    return Checked(this, 1309) && Checked(this, 1312) ? static_cast<int>(time2long(m_pPosition->GetValue()) / 1000)
                                                      : -1;
}

void CRecordPartPage::UpdateEnabling()
{
    const bool part = Checked(this, 1309);
    const bool position = part && Checked(this, 1312);
    // The middle/position choice only matters for a partial recording.
    for (int id : {1311, 1312})
        EnableControl(this, id, part);
    m_pLength->Enable(part);
    m_pLengthSpin->Enable(part);
    m_pPosition->Enable(position);
    m_pPositionSpin->Enable(position);
}

void CRecordPartPage::Spin(bool length, int delta)
{
    wxTextCtrl* edit = length ? m_pLength : m_pPosition;
    // The length never drops below one second and the position never below zero. For example, a
    // length of 1 second spun down gives max(1000, 0) = 1000 ms.
    const long lowest = length ? 1000 : 0;
    const long value = std::max(lowest, time2long(edit->GetValue()) + delta * 1000L);
    edit->ChangeValue(CMisc::Long2Time(value));
}

bool CRecordPartPage::LeaveForward()
{
    // A partial recording needs a positive length; the focus goes to the field so the user can
    // correct it.
    if (Checked(this, 1309) && time2long(m_pLength->GetValue()) <= 0)
    {
        MessageResBox(kInvalidValue, wxOK | wxICON_EXCLAMATION);
        m_pLength->SetFocus();
        return false;
    }
    return true;
}

// Page 4

CRecordFolderPage::CRecordFolderPage(CRecordSheet* sheet)
    : CRecordPage(sheet, CRecordSheet::kFolderPage, wxString::FromUTF8("Aufnahme von Liedern - Verzeichnis wählen"),
                  wxString::FromUTF8("Wählen Sie das Verzeichnis, in das die Sound-Dateien geschrieben werden, und "
                                     "wie die Dateien benannt werden."))
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_pFolder = new wxTextCtrl(this, 1306, wxString(), wxDefaultPosition, wxSize(320, -1));
    row->Add(m_pFolder, 1, wxRIGHT, 4);
    row->Add(new wxButton(this, 1144, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT));
    Body()->Add(row, 0, wxEXPAND);
    AddRadio(1428, wxString::FromUTF8("Die Dateien werden nach den &Liednamen benannt"), true);
    AddRadio(1429, "Die Dateien werden &durchnumeriert");
    auto* prefix = new wxBoxSizer(wxHORIZONTAL);
    prefix->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("Präfix:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
                6);
    m_pPrefix = new wxTextCtrl(this, 1307, wxString(), wxDefaultPosition, wxSize(120, -1));
    prefix->Add(m_pPrefix);
    Body()->Add(prefix, 0, wxLEFT | wxTOP, 20);
    // Made directly rather than with AddRadio so it shares a row with its button; with no group
    // flag it still joins the naming group. GetNamingFormat and Activate find the naming radios by
    // the kRecordName constants, so their ids must match those constants.
    auto* free = new wxBoxSizer(wxHORIZONTAL);
    auto* freeRadio = new wxRadioButton(this, 1430, wxString::FromUTF8("&Freies Format für Dateinamen"));
    free->Add(freeRadio, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    m_pFreeFormat = new wxButton(this, 1407, "Einstellungen...");
    free->Add(m_pFreeFormat);
    Body()->Add(free, 0, wxTOP, 4);
    m_pWriteInfos = new wxCheckBox(this, 1383, wxString::FromUTF8("Verfügbare Informationen (z.B. Interpret, Titel) in "
                                                                  "die Sound-Dateien schreiben."));
    Body()->Add(m_pWriteInfos, 0, wxTOP, 10);
    // Equal names are numbered in a run (they used to replace each other).
    Body()->Add(Explanation(this, wxString::FromUTF8("HINWEIS: Wenn zwei oder mehr Lieder den selben Namen haben, "
                                                     "so werden die weiteren Dateien durchnumeriert, z.B. "
                                                     "\"Lied (2).wav\".")),
                0, wxTOP, 10);
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdateEnabling(); });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Browse(); }, 1144);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EditFreeFormat(); }, 1407);
}

void CRecordFolderPage::SetValues(const wxString& folder, const wxString& prefix, bool writeInfos)
{
    m_pFolder->ChangeValue(folder);
    m_pPrefix->ChangeValue(prefix);
    m_pWriteInfos->SetValue(writeInfos);
}

wxString CRecordFolderPage::GetFolder() const
{
    return m_pFolder->GetValue();
}

wxString CRecordFolderPage::GetPrefix() const
{
    return m_pPrefix->GetValue();
}

bool CRecordFolderPage::GetWriteInfos() const
{
    return m_pWriteInfos->GetValue();
}

int CRecordFolderPage::GetNamingFormat() const
{
    // When neither numbered nor free format is checked, including when nothing is checked, naming
    // by title is reported.
    for (int id : {int(kRecordNameNumbered), int(kRecordNameFreeFormat)})
    {
        if (Checked(this, id))
            return id;
    }
    return kRecordNameByTitle;
}

void CRecordFolderPage::Activate()
{
    CRecorder& recorder = Sheet()->GetRecorder();
    // Only an empty field gets the default: the catalog's directory plus "sounds", e.g.
    // "/data/catalog" gives "/data/sounds". With no directory it stays the relative "sounds".
    if (m_pFolder->GetValue().empty())
    {
        wxString folder = wxFileName(recorder.GetHost().GetCatalogPath()).GetPath();
        if (!folder.empty())
            folder += "/";
        m_pFolder->ChangeValue(folder + "sounds");
    }
    // Digital extraction forces 44100 Hz, stereo, 16 bit on the quality page, so later reads of
    // that page match the extraction whatever it held before.
    if (Sheet()->GetRecordType() == CRecorder::kRecordDigital)
        Sheet()->GetQualityPage()->SetValues("44100", 1, 1);
    const bool span = Sheet()->GetWhat() == CRecorder::kABSpan;
    // An A-B span is always numbered, with no infos written; the by-title, free-format and info
    // controls are disabled, and they are enabled again when the span is not chosen.
    if (span)
    {
        Check(this, kRecordNameNumbered);
        m_pWriteInfos->SetValue(false);
    }
    else if (!Checked(this, kRecordNameByTitle) && !Checked(this, kRecordNameNumbered) &&
             !Checked(this, kRecordNameFreeFormat))
        Check(this, CConfig::ReadGlobalRegistryKeyInt("LastRecordFileFormat", kRecordNameByTitle));
    for (int id : {int(kRecordNameByTitle), int(kRecordNameFreeFormat), 1383})
        EnableControl(this, id, !span);
    UpdateEnabling();
}

void CRecordFolderPage::UpdateEnabling()
{
    m_pPrefix->Enable(Checked(this, kRecordNameNumbered));
    m_pFreeFormat->Enable(Checked(this, kRecordNameFreeFormat));
}

void CRecordFolderPage::Browse()
{
    // An empty result is taken as a cancelled browse and keeps the old folder.
    const wxString folder = CMisc::BrowseForDirectory(this, get_string(kBrowseTitle), m_pFolder->GetValue());
    if (!folder.empty())
        m_pFolder->ChangeValue(folder);
}

void CRecordFolderPage::EditFreeFormat()
{
    // The result of ShowModal is not used; the page reads nothing back from the dialog.
    CRecordNameFormat dialog(this, Sheet()->GetRecorder().GetHost().GetCurrentCD());
    dialog.ShowModal();
}

bool CRecordFolderPage::LeaveForward()
{
    // A missing folder needs the user's Yes and a successful creation; No or a failure keeps the
    // user on the page. The naming format is stored only after the folder exists.
    const wxString folder = m_pFolder->GetValue();
    if (!wxFileName::DirExists(folder))
    {
        if (MessageResBox(kDirectoryMissing, wxYES_NO | wxICON_QUESTION, folder) != wxID_YES)
            return false;
        if (!CMisc::CreateDirectoryA(folder))
        {
            ErrorResBox(this, kCannotCreateDirectory, folder);
            return false;
        }
    }
    CConfig::WriteGlobalRegistryKeyInt("LastRecordFileFormat", GetNamingFormat());
    return true;
}

// Page 3

CRecordQualityPage::CRecordQualityPage(CRecordSheet* sheet)
    : CRecordPage(sheet, CRecordSheet::kQualityPage, wxString::FromUTF8("Aufnahme von Liedern - Qualität wählen"),
                  wxString::FromUTF8("Wählen Sie die Qualität der Aufnahme über die Soundkarte. Eine höhere "
                                     "Qualität braucht mehr Platz auf der Festplatte."))
{
    auto* rate = new wxBoxSizer(wxHORIZONTAL);
    rate->Add(new wxStaticText(this, wxID_ANY, "Abtastfrequenz (in Hz):"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    // A combo box, so a rate outside the list can also be typed.
    m_pRate = new wxComboBox(this, 1301, wxString(), wxDefaultPosition, wxSize(100, -1));
    rate->Add(m_pRate);
    Body()->Add(rate);
    AddRadio(1296, "&Mono", true);
    AddRadio(1297, "&Stereo");
    AddRadio(1298, "&8 Bit", true);
    AddRadio(1299, "&16 Bit");
}

void CRecordQualityPage::SetValues(const wxString& rate, int monoStereo, int bits)
{
    m_pRate->SetValue(rate);
    // Any nonzero value means stereo or 16 bit.
    Check(this, monoStereo ? 1297 : 1296);
    Check(this, bits ? 1299 : 1298);
}

wxString CRecordQualityPage::GetRate() const
{
    return m_pRate->GetValue();
}

int CRecordQualityPage::GetMonoStereo() const
{
    return Checked(this, 1297) ? 1 : 0;
}

int CRecordQualityPage::GetBits() const
{
    return Checked(this, 1299) ? 1 : 0;
}

// Rebuilds the list, leaving out 11025 for digital extraction, and keeps the current entry. The
// text is parsed to a number and the matching entry is selected. Otherwise the old text is put
// back: "48000" stays as typed, and "abc" parses to 0, is not found and also stays.
void CRecordQualityPage::FillRates()
{
    const bool digital = Sheet()->GetRecordType() == CRecorder::kRecordDigital;
    const wxString rate = m_pRate->GetValue();
    m_pRate->Clear();
    for (int value : {44100, 22050, 11025})
    {
        if (!digital || value != 11025)
            m_pRate->Append(wxString::Format("%d", value));
    }
    long number = 0;
    rate.ToLong(&number);
    const int found = m_pRate->FindString(wxString::Format("%ld", number));
    if (found != wxNOT_FOUND)
        m_pRate->SetSelection(found);
    else
        m_pRate->SetValue(rate);
}

// Digital extraction fixes the values and disables every child of the page, captions included; a
// sound-card recording enables them again.
void CRecordQualityPage::Activate()
{
    const bool digital = Sheet()->GetRecordType() == CRecorder::kRecordDigital;
    if (digital)
        SetValues("44100", 1, 1);
    FillRates();
    for (wxWindow* child : GetChildren())
        child->Enable(!digital);
}

// Page 6

CRecordTargetPage::CRecordTargetPage(CRecordSheet* sheet)
    : CRecordPage(sheet, CRecordSheet::kTargetPage, wxString::FromUTF8("Zielformat für die Aufnahme"),
                  wxString::FromUTF8("Wählen Sie das Format der Sound-Dateien. Ein komprimiertes Format macht die "
                                     "Aufnahme länger, weil jedes Lied nach der Aufnahme komprimiert wird."))
{
    // A buttonId of 0 means the row has no button; only the WAV row passes first=true, so the four
    // radios form one group.
    auto row = [this](int radioId, const wxString& label, int buttonId, const wxString& button, bool first)
    {
        auto* line = new wxBoxSizer(wxHORIZONTAL);
        line->Add(new wxRadioButton(this, radioId, label, wxDefaultPosition, wxDefaultSize, first ? wxRB_GROUP : 0),
                  1, wxALIGN_CENTER_VERTICAL);
        if (buttonId)
            line->Add(new wxButton(this, buttonId, button));
        Body()->Add(line, 0, wxEXPAND | wxTOP, 4);
    };
    row(1319, "&WAV-Format (unkomprimiert)", 0, wxString(), true);
    row(1382, "Win&dows Media Audio (WMA)", 1329, "&Format...", false);
    row(1320, "Mit &ACM komprimieren", 1328, "&Format...", false);
    row(1427, "&Externes Programm", 1415, "&Einstellungen...", false);
    auto* description = new wxBoxSizer(wxHORIZONTAL);
    m_pDescriptionLabel = new wxStaticText(this, 1343, "Format:");
    m_pDescription = new wxStaticText(this, 1342, wxString(), wxDefaultPosition, wxSize(300, 40));
    description->Add(m_pDescriptionLabel, 0, wxRIGHT, 6);
    description->Add(m_pDescription, 1);
    Body()->Add(description, 0, wxEXPAND | wxLEFT | wxTOP, 20);
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdateEnabling(); });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseWMAProfile(); }, 1329);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseACMFormat(); }, 1328);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&)
        {
            CExternalCompression dialog(this);
            dialog.ShowModal();
        },
        1415);
}

// kTargetMP3 is the external program choice; nothing checked counts as WAV.
int CRecordTargetPage::GetTarget() const
{
    if (Checked(this, 1382))
        return kTargetWMA;
    if (Checked(this, 1320))
        return kTargetACM;
    return Checked(this, 1427) ? kTargetMP3 : kTargetWAV;
}

void CRecordTargetPage::SetTarget(int target)
{
    // The target is used as an index in the order WAV, WMA, ACM, external; anything outside 0..3
    // selects WAV.
    const int ids[] = {1319, 1382, 1320, 1427};
    Check(this, ids[target >= 0 && target <= 3 ? target : 0]);
    UpdateEnabling();
}

wxString CRecordTargetPage::GetFormatDescription() const
{
    return m_pDescription->GetLabel();
}

void CRecordTargetPage::Activate()
{
    // Loads the saved ACM target under "ACMTargetFormat" and sets the source from the quality
    // page, so the description fits the current rate, channels and bits. A rate that does not
    // parse is passed as 0.
    CRecorder& recorder = Sheet()->GetRecorder();
    CRecordQualityPage* quality = Sheet()->GetQualityPage();
    long rate = 0;
    quality->GetRate().ToLong(&rate);
    recorder.m_ACMConverter.LoadTargetFormat("ACMTargetFormat");
    recorder.m_ACMConverter.SetSourceFormat(static_cast<int>(rate), quality->GetMonoStereo(), quality->GetBits());
    m_pDescription->SetLabel(recorder.m_ACMConverter.GetFormatDescription());
    UpdateEnabling();
}

void CRecordTargetPage::UpdateEnabling()
{
    const int target = GetTarget();
    EnableControl(this, 1329, target == kTargetWMA);
    EnableControl(this, 1328, target == kTargetACM);
    EnableControl(this, 1415, target == kTargetMP3);
    // The description shows only for ACM; Layout is needed because showing or hiding changes the
    // sizer's arrangement.
    m_pDescription->Show(target == kTargetACM);
    m_pDescriptionLabel->Show(target == kTargetACM);
    Layout();
}

void CRecordTargetPage::ChooseWMAProfile()
{
    CRecorder& recorder = Sheet()->GetRecorder();
    CRecordWMASettings dialog(this);
    // The recorder's profile index changes only on OK.
    dialog.m_nIndex = recorder.WMASelectedFormat;
    if (dialog.ShowModal() == wxID_OK)
        recorder.WMASelectedFormat = dialog.m_nIndex;
}

void CRecordTargetPage::ChooseACMFormat()
{
    CRecorder& recorder = Sheet()->GetRecorder();
    CRecordQualityPage* quality = Sheet()->GetQualityPage();
    long rate = 0;
    quality->GetRate().ToLong(&rate);
    // The source format is set before the chooser opens, so the choice is made for the current
    // quality settings.
    recorder.m_ACMConverter.SetSourceFormat(static_cast<int>(rate), quality->GetMonoStereo(), quality->GetBits());
    recorder.m_ACMConverter.ChooseFormat(this);
    m_pDescription->SetLabel(recorder.m_ACMConverter.GetFormatDescription());
}

bool CRecordTargetPage::LeaveForward()
{
    CRecorder& recorder = Sheet()->GetRecorder();
    const int target = GetTarget();
    // An empty description is taken to mean that no ACM format was chosen; a WMA profile index
    // below 0 means none was chosen.
    if (target == kTargetACM && GetFormatDescription().empty())
    {
        PlainBox(get_string(kChooseACMFormat));
        return false;
    }
    if (target == kTargetWMA && recorder.WMASelectedFormat < 0)
    {
        PlainBox(get_string(kChooseWMAFormat));
        return false;
    }
    // Every compressed format is made after the track is recorded.
    if (target != kTargetWAV)
        CCommonCheckDlg::RunUnlessSwitchedOff(CCommonCheckDlg::kCompressedFormat, "ACMWarningDlg", this);
    if (target == kTargetACM || target == kTargetWMA)
    {
        // For ACM or WMA the chosen target format is saved first, then the source is set again
        // from the quality page's current values.
        recorder.m_ACMConverter.SaveTargetFormat("ACMTargetFormat");
        CRecordQualityPage* quality = Sheet()->GetQualityPage();
        long rate = 0;
        quality->GetRate().ToLong(&rate);
        recorder.m_ACMConverter.SetSourceFormat(static_cast<int>(rate), quality->GetMonoStereo(), quality->GetBits());
    }
    return true;
}

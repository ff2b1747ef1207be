/*
 * Builds the import wizard's three pages and the sheet that chains them in the order 1, 2, 5. Page
 * 1 holds the source path, which is read back trimmed. Page 2 picks a type from that path each
 * time it is shown. Page 5 runs the converter. The sheet's page-changing handler gates the forward
 * steps: leaving page 2 needs a type, and leaving page 5 runs the import, whose failure keeps the
 * wizard open. The caller sets m_pDataBase and m_askDuplicate before DoModal, and page 5 reads
 * both.
 */
#include "exchange/ImportDataSheet.h"

#include "DataBase.h"
#include "MessageBoxes.h"
#include "Misc.h"

#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
constexpr int kWizardCaption = 101;
constexpr int kFileFilter = 476;
constexpr int kChooseType = 39425;
// The page dialogs keep the caption of the source's own dialogs.
const wchar_t* const kPageCaption = L"Import von Daten";

// The pages' picture: a disc going into a box.
wxBitmap ImportPicture()
{
    wxBitmap bitmap(96, 180);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(wxColour(0, 64, 128)));
    dc.Clear();
    dc.SetPen(wxPen(wxColour(200, 200, 210), 2));
    dc.SetBrush(wxBrush(wxColour(170, 190, 215)));
    dc.DrawCircle(48, 60, 36);
    dc.SetBrush(wxBrush(wxColour(0, 64, 128)));
    dc.DrawCircle(48, 60, 8);
    dc.SetPen(wxPen(*wxWHITE, 3));
    dc.DrawLine(48, 104, 48, 132);
    dc.DrawLine(38, 122, 48, 132);
    dc.DrawLine(58, 122, 48, 132);
    dc.SetBrush(wxBrush(wxColour(220, 180, 90)));
    dc.SetPen(wxPen(wxColour(120, 90, 30), 2));
    dc.DrawRectangle(18, 140, 60, 30);
    // Deselects the bitmap from the memory DC, so the drawing is complete before the bitmap is
    // returned and shown.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

wxBoxSizer* PageWithPicture(wxWindow* page, wxSizer* content)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticBitmap(page, 293, ImportPicture()), 0, wxRIGHT, 12);
    row->Add(content, 1, wxEXPAND);
    return row;
}

wxStaticText* WrappedText(wxWindow* parent, const wxString& text)
{
    auto* label = new wxStaticText(parent, wxID_ANY, text);
    // Wraps at 340 pixels, so a long sentence breaks into lines instead of widening the page.
    label->Wrap(340);
    return label;
}

// wx wants no empty entries at the end of a filter.
wxString FileFilter()
{
    wxString filter = get_string(kFileFilter);
    // Strips every trailing "|": a filter "A|*.a||" becomes "A|*.a".
    while (filter.EndsWith("|"))
        filter.RemoveLast();
    return filter;
}
} // namespace

// ---- page 1: the source file ---------------------------------------------------

CImportDataPage1::CImportDataPage1(CImportDataSheet* sheet) : wxWizardPageSimple(sheet), m_pSheet(sheet)
{
    SetName(kPageCaption);
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(WrappedText(this, L"Dieser Assistent unterstützt Sie beim Hinzufügen eines Katalogs."), 0,
                 wxBOTTOM, 12);
    content->Add(WrappedText(this, L"Wählen Sie zunächst den Katalog aus, den Sie einfügen möchten."), 0, wxBOTTOM,
                 16);
    content->Add(new wxStaticText(this, wxID_ANY, L"Katalog für den Import:"), 0, wxBOTTOM, 4);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_pPath = new wxTextCtrl(this, ID_PATH, wxString(), wxDefaultPosition, wxSize(260, -1));
    m_pPath->SetMaxLength(259);
    row->Add(m_pPath, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    row->Add(new wxButton(this, ID_BROWSE, L"Durchsuchen..."), 0, wxALIGN_CENTER_VERTICAL);
    content->Add(row, 0, wxEXPAND);
    SetSizer(PageWithPicture(this, content));
    Bind(wxEVT_BUTTON, &CImportDataPage1::OnBrowse, this, ID_BROWSE);
}

wxString CImportDataPage1::GetPath() const
{
    // Trims both ends, so spaces around a typed path reach neither TypeForPath nor the converter;
    // an empty edit gives an empty path.
    return m_pPath->GetValue().Trim(true).Trim(false);
}

void CImportDataPage1::OnBrowse(wxCommandEvent&)
{
    // wxFD_FILE_MUST_EXIST makes the dialog accept only existing files; a path typed into the edit
    // is not checked on this page.
    wxFileDialog dialog(m_pSheet, CMisc::DefaultFileDialogTitle(wxFD_OPEN), wxString(), wxString(), FileFilter(),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    // A Cancel keeps what the edit holds: the user may have typed it.
    if (dialog.ShowModal() == wxID_OK)
        m_pPath->SetValue(dialog.GetPath());
}

// ---- page 2: the type -----------------------------------------------------------

CImportDataPage2::CImportDataPage2(CImportDataSheet* sheet) : wxWizardPageSimple(sheet), m_pSheet(sheet)
{
    SetName(kPageCaption);
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(WrappedText(this, L"Bitte wählen Sie den Datentyp für den Import."), 0, wxBOTTOM, 16);
    // As the first button with wxRB_GROUP it starts the group the three visible buttons join;
    // selecting it deselects them, so GetType reports ImportNone until the user picks one.
    m_pNoChoice = new wxRadioButton(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_pNoChoice->SetValue(true);
    m_pNoChoice->Hide();
    // Indexed by the enum values 0 to 2, which GetType and SetType rely on; the loop below adds
    // them in that order.
    m_pRadios[ImportPredecessor] = new wxRadioButton(this, ID_PREDECESSOR, L"Melvora");
    m_pRadios[ImportCdPlayer] = new wxRadioButton(this, ID_CDPLAYER, L"Microsoft CD-Spieler/DeluxeCD");
    m_pRadios[ImportXmcd] = new wxRadioButton(this, ID_XMCD, L"XMCD-Datenbank (TAR-Format)");
    for (wxRadioButton* radio : m_pRadios)
        content->Add(radio, 0, wxBOTTOM, 8);
    SetSizer(PageWithPicture(this, content));
}

void CImportDataPage2::OnSetActive()
{
    // Runs on each visit, forward or back, so a path changed on page 1 chooses the type again;
    // passing GetType() as current keeps the user's earlier pick when the ending names no type.
    SetType(CImportDataChoice::TypeForPath(m_pSheet->GetPage1()->GetPath(), GetType()));
}

EImportType CImportDataPage2::GetType() const
{
    // Only the visible buttons are checked; the hidden one is not in m_pRadios, so while it is
    // selected the result is ImportNone.
    for (int type = ImportPredecessor; type <= ImportXmcd; ++type)
        if (m_pRadios[type]->GetValue())
            return static_cast<EImportType>(type);
    return ImportNone;
}

void CImportDataPage2::SetType(EImportType type)
{
    // type must be ImportNone or 0 to 2, since any other value indexes past m_pRadios.
    if (type == ImportNone)
        m_pNoChoice->SetValue(true);
    else
        m_pRadios[type]->SetValue(true);
}

wxRadioButton* CImportDataPage2::GetRadio(EImportType type) const
{
    return type == ImportNone ? nullptr : m_pRadios[type];
}

// ---- page 5: start -------------------------------------------------------------

CImportDataPage5::CImportDataPage5(CImportDataSheet* sheet) : wxWizardPageSimple(sheet), m_pSheet(sheet)
{
    SetName(kPageCaption);
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(
        WrappedText(this, L"Ihre Angaben sind vollständig.\nEs kann nun mit dem Import begonnen werden."), 0);
    SetSizer(content);
}

bool CImportDataPage5::OnWizardFinish()
{
    const EImportType type = m_pSheet->GetPage2()->GetType();
    // Returning true lets Finish close the wizard without importing when no type is chosen or the
    // caller set no catalog.
    if (type == ImportNone || !m_pSheet->m_pDataBase)
        return true; // nothing chosen, nothing converted
    const wxString path = m_pSheet->GetPage1()->GetPath();
    wxBusyCursor busy;
    // Convert gives 0 when no converter ran or the catalog is unchanged; the resulting false makes
    // OnPageChanging veto, keeping the wizard open.
    return CImportDataChoice::Convert(*m_pSheet->m_pDataBase, type, m_pSheet, path, m_pSheet->m_askDuplicate) != 0;
}

// ---- the sheet -------------------------------------------------------------------

CImportDataSheet::CImportDataSheet(wxWindow* parent) :
    wxWizard(parent, wxID_ANY, get_string(kWizardCaption), wxNullBitmap, wxDefaultPosition,
             wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
    m_pPage1(new CImportDataPage1(this)), m_pPage2(new CImportDataPage2(this)), m_pPage5(new CImportDataPage5(this))
{
    // Chaining sets each page's previous and next page, which Back and Next follow.
    wxWizardPageSimple::Chain(m_pPage1, m_pPage2);
    wxWizardPageSimple::Chain(m_pPage2, m_pPage5);
    // Adding the first page to the page-area sizer lets the wizard size its page area to fit it.
    GetPageAreaSizer()->Add(m_pPage1);
    Bind(wxEVT_WIZARD_PAGE_CHANGED, &CImportDataSheet::OnPageChanged, this);
    Bind(wxEVT_WIZARD_PAGE_CHANGING, &CImportDataSheet::OnPageChanging, this);
}

CImportDataSheet::~CImportDataSheet() = default;

int CImportDataSheet::DoModal()
{
    // RunWizard returns true only when the user leaves the last page with Finish and no handler
    // vetoes it.
    return RunWizard(m_pPage1) ? wxID_OK : wxID_CANCEL;
}

void CImportDataSheet::OnPageChanged(wxWizardEvent& event)
{
    if (event.GetPage() == m_pPage2)
        m_pPage2->OnSetActive();
    // The wizard's buttons speak the pages' language.
    if (wxWindow* back = FindWindow(wxID_BACKWARD))
        back->SetLabel(L"< &Zurück");
    // wxWizard relabels its forward button as pages change, so the labels are set again after
    // every change: "&Fertig" on page 5, "&Weiter >" elsewhere.
    if (wxWindow* next = FindWindow(wxID_FORWARD))
        next->SetLabel(event.GetPage() == m_pPage5 ? L"&Fertig" : L"&Weiter >");
    if (wxWindow* cancel = FindWindow(wxID_CANCEL))
        cancel->SetLabel(L"Abbrechen");
    event.Skip();
}

void CImportDataSheet::OnPageChanging(wxWizardEvent& event)
{
    // Without a type there is nothing to import: the type page says so
    // instead of going on. Finish is the forward step of the last page.
    if (event.GetPage() == m_pPage2 && event.GetDirection() && m_pPage2->GetType() == ImportNone)
    {
        // Only forward steps (GetDirection() true) are checked, so going back from page 2 without
        // a type is allowed.
        melmisc_detail::ShowBox(this, get_string(kChooseType), melmisc_detail::AppTitle(),
                                wxOK | wxICON_INFORMATION, kMessageBoxTextLimit);
        // The veto keeps page 2 shown after the message.
        event.Veto();
    }
    else if (event.GetPage() == m_pPage5 && event.GetDirection() && !m_pPage5->OnWizardFinish())
        event.Veto();
    else
        event.Skip();
}

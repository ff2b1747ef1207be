/*
 * Sends a catalog's CDs to the archive one at a time and shows each one as a list row with its
 * status. Run builds the dialog, and AskAndStart confirms the count. SendNext takes the next CD
 * from m_Upload, adds its row and starts a CArchiveTask. That task's completion calls RowDone,
 * which writes the status and calls SendNext again, so one task runs at a time and m_nRow is the
 * row in flight. Finish ends the upload and turns the button into Close, whose next press destroys
 * the dialog.
 */
#include "exchange/SendCatalogToCDArchiveDlg.h"

#include "MessageBoxes.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <algorithm>
#include <climits>

namespace
{
constexpr unsigned kArtist = 5;
constexpr unsigned kTitle = 6;
constexpr unsigned kStatus = 540;
constexpr unsigned kSending = 542;
constexpr unsigned kClose = 545;
constexpr unsigned kWillSend = 581;
constexpr unsigned kAskSend = 583;

struct SSendJob
{
    CCDArchive archive;
    SArchiveDisc disc;
    SDiscToc toc;
    // Shared by the task's work and completion callbacks; it starts as kUploadFailed, which
    // RowDone shows unless the upload writes another status.
    int status = kUploadFailed;
};
} // namespace

CSendCatalogToCDArchiveDlg* CSendCatalogToCDArchiveDlg::Run(wxWindow* parent, const CCDArchive& archive,
                                                            CDataBase* catalog)
{
    auto* dialog = new CSendCatalogToCDArchiveDlg(parent, archive, catalog);
    if (dialog->AskAndStart())
        return dialog;
    // Destroy, not delete, disposes of the top-level window when the user declines.
    dialog->Destroy();
    return nullptr;
}

CSendCatalogToCDArchiveDlg::CSendCatalogToCDArchiveDlg(wxWindow* parent, const CCDArchive& archive,
                                                       CDataBase* catalog)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Katalog ins CD-Archiv übertragen..."), wxDefaultPosition,
               wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_Archive(archive), m_Upload(catalog)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_pText = new wxStaticText(this, ID_TEXT, wxString());
    top->Add(m_pText, 0, wxEXPAND | wxALL, 8);
    m_pList = new wxListCtrl(this, ID_LIST, wxDefaultPosition, wxSize(440, 220), wxLC_REPORT | wxLC_SINGLE_SEL);
    m_pList->AppendColumn(get_string(kArtist), wxLIST_FORMAT_LEFT, 150);
    m_pList->AppendColumn(get_string(kTitle), wxLIST_FORMAT_LEFT, 150);
    m_pList->AppendColumn(get_string(kStatus), wxLIST_FORMAT_LEFT, 120);
    top->Add(m_pList, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
    m_pProgress = new wxGauge(this, ID_PROGRESS, 1);
    top->Add(m_pProgress, 0, wxEXPAND | wxALL, 8);
    m_pCancel = new wxButton(this, wxID_CANCEL, "Abbrechen");
    top->Add(m_pCancel, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(top);
    CentreOnParent();
    Bind(wxEVT_BUTTON, &CSendCatalogToCDArchiveDlg::OnCancel, this, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, &CSendCatalogToCDArchiveDlg::OnClose, this);
}

CSendCatalogToCDArchiveDlg::~CSendCatalogToCDArchiveDlg()
{
    // A send still under way when the window goes reports to nobody.
    if (m_pTask)
        m_pTask->Abandon();
}

bool CSendCatalogToCDArchiveDlg::AskAndStart()
{
    // The main window rests while the send runs; this window takes input.
    m_pModalState = std::make_unique<wxWindowDisabler>(this);
    // Start gives the CD count; each path below pairs it with End, on No here or later in Finish.
    const long count = m_Upload.Start();
    const int answer = melmisc_detail::ShowBox(this, wxString::Format(get_string(kAskSend), static_cast<int>(count)),
                                               melmisc_detail::AppTitle(), wxYES_NO | wxICON_QUESTION,
                                               kMessageBoxTextLimit);
    if (answer != wxID_YES)
    {
        m_Upload.End();
        m_pModalState.reset();
        return false;
    }
    m_pText->SetLabel(wxString::Format(get_string(kWillSend), static_cast<int>(count)));
    m_pText->Wrap(m_pList->GetSize().GetWidth());
    Layout();
    // wxGauge ranges are int: the largest catalog still fits.
    m_pProgress->SetRange(static_cast<int>(std::clamp<long>(count, 1, INT_MAX)));
    // Shown only after the range is set; an empty catalog gets range 1, and SendNext then finishes
    // at once with a full bar.
    Show();
    SendNext();
    return true;
}

void CSendCatalogToCDArchiveDlg::SendNext()
{
    SCatalogUploadItem item;
    // Cancel is read only here, between CDs, so the CD being sent still completes and gets its
    // status.
    if (m_bCancel || !m_Upload.Next(item))
    {
        Finish();
        return;
    }
    // The row is copied into the completion callback because m_nRow advances only in RowDone.
    const long row = m_nRow;
    // Clamped to the range, which is capped at INT_MAX for larger counts.
    m_pProgress->SetValue(static_cast<int>(std::min<long>(row, m_pProgress->GetRange())));
    m_pList->InsertItem(row, item.artist);
    m_pList->EnsureVisible(row);
    m_pList->SetItem(row, 1, item.title);
    m_pList->SetItem(row, 2, get_string(kSending) + "...");
    auto job = std::make_shared<SSendJob>();
    job->archive = m_Archive;
    job->disc = std::move(item.disc);
    job->toc = std::move(item.toc);
    // The work callback captures only the shared job, not the dialog.
    m_pTask = CArchiveTask::Start([job] { job->archive.UploadDisc(job->disc, job->toc, job->status, nullptr, 0); },
                                  [this, job, row] { RowDone(row, job->status); });
    if (m_onRowStarted)
        m_onRowStarted(row);
}

void CSendCatalogToCDArchiveDlg::RowDone(long row, int status)
{
    // The finished task is dropped before SendNext starts the next one into m_pTask.
    m_pTask.reset();
    m_pList->SetItem(row, 2, CCatalogUpload::StatusText(status));
    ++m_nRow;
    SendNext();
}

void CSendCatalogToCDArchiveDlg::Finish()
{
    m_Upload.End();
    // The bar is filled even after Cancel.
    m_pProgress->SetValue(m_pProgress->GetRange());
    m_pCancel->SetLabel(get_string(kClose));
    // Releasing the disabler lets the other windows take input again.
    m_pModalState.reset();
    m_bFinished = true;
    m_pCancel->Enable();
}

void CSendCatalogToCDArchiveDlg::CancelOrClose()
{
    // After Cancel the button is disabled, but closing the window still reaches here and destroys
    // the dialog, even with a CD still being sent.
    if (m_bCancel || m_bFinished)
    {
        Destroy();
        return;
    }
    m_pCancel->Disable();
    m_bCancel = true;
}

void CSendCatalogToCDArchiveDlg::OnCancel(wxCommandEvent&)
{
    CancelOrClose();
}

void CSendCatalogToCDArchiveDlg::OnClose(wxCloseEvent&)
{
    // Not calling Skip keeps the default close handling from running, so the window goes only
    // through CancelOrClose.
    CancelOrClose();
}

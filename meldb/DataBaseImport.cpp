// The converters of the import wizard: each reads one kind of file through
// its reader and writes the discs with CCatalogImport.

#include "CatalogImport.h"
#include "CdPlayerIniReader.h"
#include "DataBase.h"
#include "DataBaseProgressDlg.h"
#include "EventPump.h"
#include "MelDbStrings.h"
#include "XmcdArchive.h"
#include "melmisc/MessageBoxes.h"

#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/time.h>

#include <memory>

namespace
{
// The largest ini file read: the player's file holds a few hundred bytes a disc.
constexpr wxFileOffset kMaxIniBytes = 16 * 1024 * 1024;

void ShowError(wxWindow* owner, const wxString& text)
{
    melmisc_detail::ShowBox(owner ? owner : melmisc_detail::MainWindow(), text, get_string(1), wxOK | wxICON_ERROR,
                            kMessageBoxTextLimit);
}

void ShowInfo(wxWindow* owner, const wxString& text)
{
    melmisc_detail::ShowBox(owner ? owner : melmisc_detail::MainWindow(), text, melmisc_detail::AppTitle(),
                            wxOK | wxICON_INFORMATION, kMessageBoxTextLimit);
}

bool IsReadableFile(const wxString& path)
{
    return !path.empty() && wxFileName::FileExists(path) && wxFileName::IsFileReadable(path);
}

// The progress window of a running import: the CDs handled so far and a
// Cancel button, which rolls the import back. The import runs on the GUI
// thread (its duplicate questions are windows too); the window lets input
// through at most every 50 ms while every other window stays disabled.
// It is raised when it appears and after each question: a window manager
// that keeps new windows from taking the focus puts it under the window
// the user last worked in (the wizard), and closing a question gives that
// window the focus again, where the progress and its Cancel would be hidden.
class CImportProgress
{
public:
    CImportProgress(wxWindow* owner, const wxString& path) : m_name(wxFileName(path).GetFullName())
    {
        if (!wxTheApp || !wxTheApp->IsGUI())
            return;
        m_window = std::make_unique<CDataBaseProgressDlg>(owner ? owner : melmisc_detail::MainWindow(),
                                                          MelDbText(IDS_PROGRESS_TITLE));
        Show(0);
        m_window->Show();
        m_window->Raise();
        wxTheApp->SafeYieldFor(m_window.get(), wxEVT_CATEGORY_UI | wxEVT_CATEGORY_USER_INPUT);
    }
    ~CImportProgress()
    {
        if (m_window)
            m_window->Hide();
    }

    // After each disc: false when the user cancelled.
    bool Step(long discs)
    {
        if (!m_window)
            return true;
        const wxLongLong now = wxGetLocalTimeMillis();
        if (now - m_lastYield >= 50)
        {
            m_lastYield = now;
            Show(discs);
            wxTheApp->SafeYieldFor(m_window.get(), wxEVT_CATEGORY_UI | wxEVT_CATEGORY_USER_INPUT);
        }
        return !m_bStopped && !m_window->IsCancelled();
    }

    // After a question that showed over it.
    void BringToFront()
    {
        if (m_window)
            m_window->Raise();
    }

    CImportProgress(const CImportProgress&) = delete;
    CImportProgress& operator=(const CImportProgress&) = delete;

private:
    void Show(long discs)
    {
        m_window->SetText(wxString::Format(MelDbText(IDS_IMPORT_PROGRESS), m_name, discs));
        m_window->GetProgressCtrl()->Pulse();
    }

    // A close among the events waits until the import has ended; the
    // session's end, which cannot wait, stops it as its Cancel does.
    bool m_bStopped = false;
    CEventPump m_pump{[this] { m_bStopped = true; }, CEventPump::EStopFor::SessionEnd};
    wxString m_name;
    std::unique_ptr<CDataBaseProgressDlg> m_window;
    wxLongLong m_lastYield = 0;
};

// Runs an import behind its progress window.
CCatalogImport::SResult RunImport(CDataBase& db, wxWindow* owner, const wxString& path,
                                  const ImportAskDuplicate& ask, const CCatalogImport::Reader& read)
{
    CImportProgress progress(owner, path);
    ImportAskDuplicate askOverProgress;
    if (ask)
        askOverProgress = [&ask, &progress](const SImportDuplicate& duplicate)
        {
            const int answer = ask(duplicate);
            progress.BringToFront();
            return answer;
        };
    CCatalogImport import(db, askOverProgress, [&progress](long discs) { return progress.Step(discs); });
    return import.Run(read);
}

// The import's outcome as the user sees it; 1 when it reached the catalog.
int Report(wxWindow* owner, const wxString& path, const CCatalogImport::SResult& result)
{
    const wxString name = wxFileName(path).GetFullName();
    if (result.cancelled)
    {
        ShowInfo(owner, wxString::Format(MelDbText(IDS_IMPORT_CANCELLED), name));
        return 0;
    }
    if (!result.ok)
    {
        ShowError(owner, wxString::Format(MelDbText(IDS_IMPORT_FAILED), path, result.error,
                                          result.record.empty() ? wxString("-") : result.record));
        return 0;
    }
    ShowInfo(owner, wxString::Format(MelDbText(IDS_IMPORT_DONE), name, result.added, result.replaced,
                                     result.duplicatesSkipped, result.badEntries, result.cutValues));
    return 1;
}
} // namespace

int CDataBase::convert_btree(wxWindow* owner, const wxString& path, const ImportAskDuplicate&)
{
    // The predecessor's catalog format is described nowhere we could read it from.
    ShowError(owner, wxString::Format(MelDbText(IDS_IMPORT_ST_UNSUPPORTED), path));
    return 0;
}

int CDataBase::convert_mscd(wxWindow* owner, const wxString& path, const ImportAskDuplicate& ask)
{
    if (wxFileName(path).GetExt().Lower() == "mdb")
    {
        ShowError(owner, wxString::Format(MelDbText(IDS_IMPORT_MDB_UNSUPPORTED), path));
        return 0;
    }
    if (!IsReadableFile(path))
    {
        ShowError(owner, wxString::Format(MelDbText(IDS_IMPORT_NO_FILE), path));
        return 0;
    }
    std::string bytes;
    {
        wxFFile file(path, "rb");
        const wxFileOffset length = file.IsOpened() ? file.Length() : -1;
        if (length < 0)
        {
            ShowError(owner, wxString::Format(MelDbText(IDS_IMPORT_NO_FILE), path));
            return 0;
        }
        if (length > kMaxIniBytes)
        {
            CCatalogImport::SResult tooBig;
            tooBig.error = MelDbText(IDS_IMPORT_TOO_BIG);
            return Report(owner, path, tooBig);
        }
        bytes.resize(static_cast<size_t>(length));
        if (length > 0 && file.Read(bytes.data(), bytes.size()) != bytes.size())
        {
            ShowError(owner, wxString::Format(MelDbText(IDS_IMPORT_NO_FILE), path));
            return 0;
        }
    }
    return Report(owner, path,
                  RunImport(*this, owner, path, ask,
                            [&bytes](const ImportDiscSink& sink) { return CCdPlayerIniReader::Read(bytes, sink); }));
}

int CDataBase::convert_xmcd(wxWindow* owner, const wxString& path, const ImportAskDuplicate& ask)
{
    if (!IsReadableFile(path))
    {
        ShowError(owner, wxString::Format(MelDbText(IDS_IMPORT_NO_FILE), path));
        return 0;
    }
    return Report(owner, path,
                  RunImport(*this, owner, path, ask,
                            [&path](const ImportDiscSink& sink) { return CXmcdArchive::ReadFile(path, sink); }));
}

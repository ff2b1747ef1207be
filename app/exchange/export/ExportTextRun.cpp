/*
 * Runs CExportTextFile::Write on a worker thread while a modal progress window stays on screen,
 * then tells the user the outcome. The worker and the window's timer share one SExportProgress.
 * The worker's progress callback stores the counts. The timer passes the window's Cancel into the
 * cancel flag, draws the percentage and closes the window once the worker sets finished. The
 * thread is joined only after the window closes, and the result is read only after the join.
 */
#include "exchange/export/ExportTextRun.h"

#include "DataBaseProgressDlg.h"
#include "MessageBoxes.h"

#include <wx/timer.h>

#include <thread>

namespace
{
// String-table ids for get_string and the message boxes.
constexpr int kProgressTitle = 347;
constexpr int kFileNotCreated = 326;
constexpr int kFileNotWritten = 39421;
constexpr int kCatalogNotOpened = 39997;
constexpr int kTargetInUse = 39422;
constexpr int kExportDone = 39423;

// What the worker reports; the progress window's timer reads it.
struct SExportProgress
{
    // Atomic, because the worker writes these while the UI timer reads them, without a lock.
    std::atomic<bool> cancel{false};
    std::atomic<bool> finished{false};
    std::atomic<long> done{0};
    std::atomic<long> total{0};
};

void ShowProgress(CDataBaseProgressDlg& window, const SExportProgress& progress)
{
    const long total = progress.total;
    window.SetRange(100);
    // Percent of the total: for example, 37 of 120 CDs gives 3700 / 120 = 30. A total of zero,
    // before the first report, shows 0.
    window.SetPos(total > 0 ? static_cast<int>(100 * progress.done / total) : 0);
}

void ReportResult(EExportResult result, const SExportTextJob& job, long records, wxWindow* parent)
{
    switch (result)
    {
    case EExportResult::Written:
        // Success is reported in an information box over the given parent, or over the main window
        // when there is none, with the record count and the file name.
        melmisc_detail::ShowBox(parent ? parent : melmisc_detail::MainWindow(),
                                wxString::Format(get_string(kExportDone), records, job.strFileName),
                                melmisc_detail::AppTitle(), wxOK | wxICON_INFORMATION, kMessageBoxTextLimit);
        break;
    case EExportResult::TargetInUse:
        ErrorResBox(parent, kTargetInUse, job.strFileName);
        break;
    case EExportResult::CatalogNotOpened:
        ErrorResBox(parent, kCatalogNotOpened, job.strCatalogPath);
        break;
    case EExportResult::FileNotCreated:
        ErrorResBox(parent, kFileNotCreated, job.strFileName);
        break;
    case EExportResult::FileNotWritten:
        ErrorResBox(parent, kFileNotWritten, job.strFileName);
        break;
    // Cancelled shows no box, since the user asked for it.
    default:
        break;
    }
}
} // namespace

EExportResult RunExportText(const SExportTextJob& job, wxWindow* parent)
{
    SExportProgress progress;
    CExportTextFile writer;
    EExportResult result = EExportResult::Cancelled;
    // Read here on the UI thread before the worker starts, and handed to Write by reference.
    const wxString enterKey = get_string(kEnterKeyName);

    std::thread worker(
        [&]()
        {
            result = writer.Write(job, enterKey, progress.cancel,
                                  [&](long done, long total)
                                  {
                                      progress.total = total;
                                      progress.done = done;
                                  });
            // Set only after result has been assigned, so the window closes only once Write has
            // returned.
            progress.finished = true;
        });

    CDataBaseProgressDlg window(parent, get_string(kProgressTitle));
    window.SetText(job.strFileName);
    wxTimer timer(&window);
    window.Bind(wxEVT_TIMER,
                [&](wxTimerEvent&)
                {
                    // Cancel is polled: the worker sees it between CDs, and the window still waits
                    // for finished before it closes.
                    if (window.IsCancelled())
                        progress.cancel = true;
                    ShowProgress(window, progress);
                    // IsModal makes EndModal run only while the modal loop is still running.
                    if (progress.finished && window.IsModal())
                        window.EndModal(wxID_OK);
                });
    // A tick every 100 ms.
    timer.Start(100);
    window.ShowModal();
    timer.Stop();
    // The worker must end before writer, progress and result, which it uses by reference, go out
    // of scope.
    worker.join();
    ReportResult(result, job, writer.GetRecordCount(), parent);
    return result;
}

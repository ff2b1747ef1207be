/*
 * Checks where a GTK print-to-file job will write, as the job starts, and cancels the job with a
 * message naming the file. This happens when the file is in use or cannot be opened for writing.
 * The file comes from the job's GTK print settings. The writability test opens the file the way a
 * write would and removes any file it created.
 */
#include "PrintJobGuard.h"

#include "MessageBoxes.h"
#include "files/OpenFileLock.h"

#include <wx/cmndata.h>
#include <wx/gtk/print.h>

#include <wx/log.h>

#include <gtk/gtk.h>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace
{
// The program's refusal to replace a catalog in use.
constexpr unsigned kPrintOverCatalogInUse = 39992;
constexpr unsigned kPrintFileNotWritable = 47565;

GtkPrintOperation* RunningJob(const wxPrintData& data)
{
    // Only GTK's native print data carries a job; any other native data gives null.
    auto* native = dynamic_cast<wxGtkPrintNativeData*>(data.GetNativeData());
    return native ? native->GetPrintJob() : nullptr;
}
} // namespace

wxString PrintJobOutputFile(const wxPrintData& data)
{
    GtkPrintOperation* job = RunningJob(data);
    GtkPrintSettings* settings = job ? gtk_print_operation_get_print_settings(job) : nullptr;
    // Only the file printer's settings carry an output file.
    const gchar* uri = settings ? gtk_print_settings_get(settings, GTK_PRINT_SETTINGS_OUTPUT_URI) : nullptr;
    // The setting is a URI; a URI that is not a local file gives null here and so an empty result.
    gchar* path = uri ? g_filename_from_uri(uri, nullptr, nullptr) : nullptr;
    const wxString file = path ? wxString(path, wxConvFile) : wxString();
    g_free(path);
    return file;
}

wxString WhyFileCannotBeWritten(const wxString& file)
{
    const wxCharBuffer path = file.fn_str();
    // Without waiting: a pipe with no reader would block.
    int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NONBLOCK, 0666);
    const bool created = fd >= 0;
    // O_EXCL tells a file created here, which is removed again, from an existing one, which is
    // opened without truncating it.
    if (!created && errno == EEXIST)
        fd = ::open(path, O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return wxSysErrorMsgStr(errno);
    ::close(fd);
    if (created)
        ::unlink(path);
    return {};
}

bool CancelPrintIntoUnwritableFile(const wxPrintData& data)
{
    const wxString file = PrintJobOutputFile(data);
    if (file.empty())
        return false;
    // Checked before writability, since a file in use may well be writable.
    if (files::IsInUse(file))
    {
        gtk_print_operation_cancel(RunningJob(data));
        ErrorResBox(nullptr, kPrintOverCatalogInUse, file);
        return true;
    }
    const wxString reason = WhyFileCannotBeWritten(file);
    if (reason.empty())
        return false;
    gtk_print_operation_cancel(RunningJob(data));
    ErrorResBox(nullptr, kPrintFileNotWritable, file, reason);
    return true;
}

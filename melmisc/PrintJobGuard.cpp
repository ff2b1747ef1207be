#include "PrintJobGuard.h"

#include "MessageBoxes.h"
#include "files/OpenFileLock.h"

#include <wx/cmndata.h>
#include <wx/gtk/print.h>

#include <gtk/gtk.h>

namespace
{
// The program's refusal to replace a catalog in use.
constexpr unsigned kPrintOverCatalogInUse = 39992;

GtkPrintOperation* RunningJob(const wxPrintData& data)
{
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
    gchar* path = uri ? g_filename_from_uri(uri, nullptr, nullptr) : nullptr;
    const wxString file = path ? wxString(path, wxConvFile) : wxString();
    g_free(path);
    return file;
}

bool CancelPrintOverFileInUse(const wxPrintData& data)
{
    const wxString file = PrintJobOutputFile(data);
    if (file.empty() || !files::IsInUse(file))
        return false;
    gtk_print_operation_cancel(RunningJob(data));
    ErrorResBox(nullptr, kPrintOverCatalogInUse, file);
    return true;
}

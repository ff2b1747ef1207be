#include "PrintDialogAnswer.h"

#include <wx/cmndata.h>
#include <wx/filename.h>
#include <wx/gtk/print.h>

#include <gtk/gtk.h>

#include <cstring>

namespace
{
const char* const kFilePrinter = "Print to File";
constexpr unsigned kTickMs = 50;
constexpr int kGiveUpTicks = 30000 / kTickMs;

GtkWidget* ShownPrintDialog()
{
    GtkWidget* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item && !found; item = item->next)
    {
        auto* window = static_cast<GtkWidget*>(item->data);
        if (std::strcmp(G_OBJECT_TYPE_NAME(window), "GtkPrintUnixDialog") == 0 && gtk_widget_get_visible(window))
            found = window;
    }
    g_list_free(windows);
    return found;
}

// The name of the printer the dialog has selected; empty for none.
wxString SelectedPrinter(GtkWidget* dialog)
{
    GObject* printer = nullptr;
    g_object_get(dialog, "selected-printer", &printer, nullptr);
    if (!printer)
        return {};
    gchar* name = nullptr;
    g_object_get(printer, "name", &name, nullptr);
    const wxString selected = name ? wxString::FromUTF8(name) : wxString();
    g_free(name);
    g_object_unref(printer);
    return selected;
}

bool IsFilePrinterSelected(GtkWidget* dialog)
{
    return SelectedPrinter(dialog) == kFilePrinter;
}

// The dialog's Print button (its OK response), once it may be pressed.
GtkWidget* PrintButton(GtkWidget* dialog)
{
    GtkWidget* print = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    return print && gtk_widget_is_sensitive(print) ? print : nullptr;
}

// The file as the dialog's file field holds it.
void SetOutputFile(GtkPrintSettings* settings, const wxString& pdf)
{
    gchar* uri = g_filename_to_uri(wxFileName(pdf).GetFullPath().fn_str(), nullptr, nullptr);
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
    g_free(uri);
}

// The printer chosen in the dialog's list, as a click on its row does; its
// file field then shows the file.
void SelectFilePrinter(GtkWidget* dialog, const wxString& pdf)
{
    GtkPrintSettings* settings = nullptr;
    g_object_get(dialog, "print-settings", &settings, nullptr);
    if (!settings)
        return;
    gtk_print_settings_set_printer(settings, kFilePrinter);
    SetOutputFile(settings, pdf);
    g_object_set(dialog, "print-settings", settings, nullptr);
    g_object_unref(settings);
}
} // namespace

CPrintToFileAnswer::CPrintToFileAnswer(wxPrintData& data, const wxString& pdf, EButton button)
    : CPollingAnswer(kTickMs), m_strPdf(pdf), m_button(button)
{
    data.ConvertToNative();
    if (auto* native = dynamic_cast<wxGtkPrintNativeData*>(data.GetNativeData()))
        SetOutputFile(native->GetPrintConfig(), pdf);
}

bool CPrintToFileAnswer::Answer()
{
    GtkWidget* dialog = ShownPrintDialog();
    // A dialog that never offers the printer is cancelled: the test fails
    // instead of waiting for ever.
    if (Ticks() > kGiveUpTicks)
    {
        if (dialog)
            gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
        return true;
    }
    if (!dialog)
        return false;
    if (!IsFilePrinterSelected(dialog))
    {
        // Once: the dialog selects it when its backend has listed it.
        if (!m_bAskedForPrinter)
            SelectFilePrinter(dialog, m_strPdf);
        m_bAskedForPrinter = true;
        return false;
    }
    GtkWidget* print = PrintButton(dialog);
    if (!print)
        return false;
    if (m_button == EButton::kCancel)
    {
        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
        m_bCancelled = true;
        return true;
    }
    gtk_button_clicked(GTK_BUTTON(print));
    m_bPrinted = true;
    return true;
}

CPrintAsOfferedAnswer::CPrintAsOfferedAnswer() : CPollingAnswer(kTickMs)
{
}

bool CPrintAsOfferedAnswer::Answer()
{
    GtkWidget* dialog = ShownPrintDialog();
    if (Ticks() > kGiveUpTicks)
    {
        if (dialog)
            gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
        return true;
    }
    const wxString printer = dialog ? SelectedPrinter(dialog) : wxString();
    GtkWidget* print = printer.empty() ? nullptr : PrintButton(dialog);
    if (!print)
        return false;
    m_strPrinter = printer;
    gtk_button_clicked(GTK_BUTTON(print));
    m_bPrinted = true;
    return true;
}

#include "PrinterSetupDlg.h"

#include "SharedPrintData.h"

#include <wx/gtk/print.h>
#include <wx/modalhook.h>

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

namespace
{
// The page setup the settings describe: their paper and orientation.
GtkPageSetup* PageSetupOf(GtkPrintSettings* settings)
{
    GtkPageSetup* page = gtk_page_setup_new();
    gtk_page_setup_set_orientation(page, gtk_print_settings_get_orientation(settings));
    if (GtkPaperSize* paper = gtk_print_settings_get_paper_size(settings))
    {
        gtk_page_setup_set_paper_size_and_default_margins(page, paper);
        gtk_paper_size_free(paper);
    }
    return page;
}

// The settings of the dialog's choice: its printer with that printer's
// options, and the paper and orientation of its page setup tab.
GtkPrintSettings* ChosenSettings(GtkPrintUnixDialog* dialog)
{
    GtkPrintSettings* chosen = gtk_print_unix_dialog_get_settings(dialog);
    GtkPageSetup* page = gtk_print_unix_dialog_get_page_setup(dialog);
    gtk_print_settings_set_orientation(chosen, gtk_page_setup_get_orientation(page));
    gtk_print_settings_set_paper_size(chosen, gtk_page_setup_get_paper_size(page));
    return chosen;
}

GtkWidget* NewSetupDialog(wxWindow* parent, GtkPrintSettings* settings)
{
    GtkWidget* handle = parent ? parent->GetHandle() : nullptr;
    GtkWidget* top = handle ? gtk_widget_get_toplevel(handle) : nullptr;
    GtkWidget* dialog = gtk_print_unix_dialog_new(CPrinterSetupDlg::Title().utf8_str(),
                                                  top && GTK_IS_WINDOW(top) ? GTK_WINDOW(top) : nullptr);
    auto* print = GTK_PRINT_UNIX_DIALOG(dialog);
    gtk_print_unix_dialog_set_settings(print, settings);
    GtkPageSetup* page = PageSetupOf(settings);
    gtk_print_unix_dialog_set_page_setup(print, page);
    g_object_unref(page);
    // The paper is chosen here too, on the dialog's page setup tab.
    gtk_print_unix_dialog_set_embed_page_setup(print, TRUE);
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    // Its button takes the choice; printing is for the print commands.
    if (GtkWidget* ok = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK))
        gtk_button_set_label(GTK_BUTTON(ok), g_dgettext("gtk30", "_OK"));
    return dialog;
}
} // namespace

CPrinterSetupDlg::CPrinterSetupDlg(wxWindow* parent, const wxPrintDialogData& data) : m_pParent(parent), m_Data(data)
{
}

wxString CPrinterSetupDlg::Title()
{
    return "Druckereinrichtung";
}

int CPrinterSetupDlg::ShowModal()
{
    WX_HOOK_MODAL_DIALOG();

    wxPrintData& data = m_Data.GetPrintData();
    data.ConvertToNative();
    auto* native = dynamic_cast<wxGtkPrintNativeData*>(data.GetNativeData());
    if (!native || !native->GetPrintConfig())
        return wxID_CANCEL;
    GtkWidget* dialog = NewSetupDialog(m_pParent, native->GetPrintConfig());
    const int response = gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_hide(dialog);
    int result = wxID_CANCEL;
    if (response == GTK_RESPONSE_OK)
    {
        GtkPrintSettings* chosen = ChosenSettings(GTK_PRINT_UNIX_DIALOG(dialog));
        // Takes a copy and releases the settings it held (wx 3.2; earlier
        // versions dropped them unreleased): nothing more to release here.
        native->SetPrintConfig(chosen);
        g_object_unref(chosen);
        data.ConvertFromNative();
        result = wxID_OK;
    }
    gtk_widget_destroy(dialog);
    return result;
}

bool RunPrinterSetup(wxWindow* parent)
{
    CPrinterSetupDlg dialog(parent, SharedPrintDialogData());
    if (dialog.ShowModal() != wxID_OK)
        return false;
    SharedPrintDialogData().SetPrintData(dialog.GetPrintData());
    return true;
}

#pragma once

// The printer setup: GTK's print dialog in the role of a setup, where the
// printer and its paper are chosen for the prints to come and nothing is
// printed. wx offers no setup on GTK (its print dialog runs only inside a
// print job), so this one runs GTK's dialog itself. It is a print dialog to
// wx's modal-dialog hook, as wx's own GTK print dialog is, so that the
// program and its tests see it open and answer it.

#include <wx/printdlg.h>

class CPrinterSetupDlg : public wxPrintDialogBase
{
public:
    // Starts from a copy of data.
    CPrinterSetupDlg(wxWindow* parent, const wxPrintDialogData& data);

    // wxID_OK when a printer was chosen; GetPrintData() then holds it, its
    // paper and orientation and its options (a file printer's file).
    int ShowModal() override;

    wxPrintDialogData& GetPrintDialogData() override { return m_Data; }
    wxPrintData& GetPrintData() override { return m_Data.GetPrintData(); }
    wxDC* GetPrintDC() override { return nullptr; }

    bool Validate() override { return true; }
    bool TransferDataToWindow() override { return true; }
    bool TransferDataFromWindow() override { return true; }

    // The title GTK's dialog shows.
    static wxString Title();

protected:
    // No wx window stands behind the dialog: sizes go nowhere.
    void DoSetSize(int, int, int, int, int = wxSIZE_AUTO) override {}
    void DoMoveWindow(int, int, int, int) override {}

private:
    wxWindow* m_pParent;
    wxPrintDialogData m_Data;
};

// The printer setup on the program's shared print data (SharedPrintData.h):
// OK makes the printer and paper chosen the ones every later print starts
// from; Cancel changes nothing. True on OK.
bool RunPrinterSetup(wxWindow* parent);

#pragma once

// Answers GTK's own print dialog while it runs, as a user printing into a
// file does: "Print to File" chosen in the printer list, then the Print
// button pressed (or Cancel). The file's name is the one the print data
// carries into the dialog, as after a user typed it there the time before.
// A dialog that never offers that printer is cancelled after half a minute.

#include "PollingAnswer.h"

#include <wx/string.h>

class wxPrintData;

class CPrintToFileAnswer : public CPollingAnswer
{
public:
    enum class EButton
    {
        kPrint,
        kCancel, // the user changes their mind once the file is chosen
    };

    // Watches for the dialog from now on; the print data's file becomes pdf.
    CPrintToFileAnswer(wxPrintData& data, const wxString& pdf, EButton button = EButton::kPrint);

    // Whether a print dialog came and its Print button was pressed.
    bool HasPrinted() const { return m_bPrinted; }
    // Whether a print dialog came and was cancelled with the file chosen.
    bool HasCancelled() const { return m_bCancelled; }

private:
    bool Answer() override;

    wxString m_strPdf;
    EButton m_button;
    bool m_bAskedForPrinter = false;
    bool m_bPrinted = false;
    bool m_bCancelled = false;
};

// Answers GTK's print dialog as a user who takes what it offers: once the
// dialog has selected a printer by itself (the one its settings name), its
// Print button is pressed. A dialog that selects none within half a minute
// is cancelled.
class CPrintAsOfferedAnswer : public CPollingAnswer
{
public:
    CPrintAsOfferedAnswer();

    bool HasPrinted() const { return m_bPrinted; }
    // The printer the dialog had selected when Print was pressed.
    const wxString& GetPrinter() const { return m_strPrinter; }

private:
    bool Answer() override;

    wxString m_strPrinter;
    bool m_bPrinted = false;
};

#pragma once

// Answers GTK's own print dialog while it runs, as a user printing into a
// file does: "Print to File" chosen in the printer list, then the Print
// button pressed. The file's name is the one the print data carries into
// the dialog, as after a user typed it there the time before. A dialog
// that never offers that printer is cancelled after half a minute.

#include "PollingAnswer.h"

#include <wx/string.h>

class wxPrintData;

class CPrintToFileAnswer : public CPollingAnswer
{
public:
    // Watches for the dialog from now on; the print data's file becomes pdf.
    CPrintToFileAnswer(wxPrintData& data, const wxString& pdf);

    // Whether a print dialog came and its Print button was pressed.
    bool HasPrinted() const { return m_bPrinted; }

private:
    bool Answer() override;

    wxString m_strPdf;
    bool m_bAskedForPrinter = false;
    bool m_bPrinted = false;
};

#pragma once

// GTK's "Print to File" writes the file its dialog names once the job is
// sent, over whatever lies there. A job that would write over a file in use
// (a catalog open here or in another instance) is cancelled as it begins,
// as every other write of the program refuses such a file.

#include <wx/string.h>

class wxPrintData;

// The file the running print job of data writes (data: any copy of the
// job's print data, which all share GTK's settings); empty when the job
// prints on a printer or no job runs.
wxString PrintJobOutputFile(const wxPrintData& data);

// Cancels the running job of data when its file is in use and tells the
// user so with the refusal Save As gives; true when it did.
bool CancelPrintOverFileInUse(const wxPrintData& data);

#pragma once

// GTK's "Print to File" writes the file its dialog names once the job is
// sent, over whatever lies there, and a file it cannot write ends the job
// with an error that names neither the file nor the cause. Every print job
// of the program has its file checked as the job begins: a file in use (a
// catalog open here or in another instance) is refused as every other write
// of the program refuses it, and a file that cannot be written (a folder
// that is not there or takes no files) is named with the system's reason.

#include <wx/string.h>

class wxPrintData;

// The file the running print job of data writes (data: any copy of the
// job's print data, which all share GTK's settings); empty when the job
// prints on a printer or no job runs.
wxString PrintJobOutputFile(const wxPrintData& data);

// Why file cannot be written, in the system's words; empty when it can. An
// existing file is left as it is, and no new one is left behind.
wxString WhyFileCannotBeWritten(const wxString& file);

// Cancels the running job of data when its file is in use or cannot be
// written, and tells the user which file and why; true when it did.
bool CancelPrintIntoUnwritableFile(const wxPrintData& data);

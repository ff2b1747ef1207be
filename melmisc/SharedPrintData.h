#pragma once

// The print data of the program's run: the printer, its paper and the page
// setup that every print starts from (the catalog's lists, the CD sheet, the
// cover editor's covers), whichever window runs it. The printer setup, the
// page setup and each print dialog's OK change it for the prints to come.
// Every copy of this data shares its GTK settings with it (wx counts the
// references of the native data), which is where a print job leaves what its
// dialog chose.

#include <wx/cmndata.h>

wxPrintDialogData& SharedPrintDialogData();
wxPageSetupDialogData& SharedPageSetupData();

// Takes what the last print job's dialog chose (printer, paper, resolution)
// from the shared GTK settings into the shared data's own fields, which the
// next dialog starts from.
void KeepPrintersChoice();

#pragma once

// Runs a text export on a worker thread behind the catalog's progress
// window, whose Cancel stops it between two CDs; the windows behind stay
// alive meanwhile. Failures are told to the user, naming the file.

#include "exchange/export/ExportTextFile.h"

class wxWindow;

EExportResult RunExportText(const SExportTextJob& job, wxWindow* parent);

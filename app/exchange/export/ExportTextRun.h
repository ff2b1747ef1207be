#pragma once

// Runs a text export on a worker thread behind the catalog's progress
// window, whose Cancel stops it between two CDs; the windows behind stay
// alive meanwhile. Failures are told to the user, naming the file.

#include "exchange/export/ExportTextFile.h"

class wxWindow;

// String-table id of the Enter key's name: the separator choice that
// stands for a line break.
inline constexpr int kEnterKeyName = 75;

EExportResult RunExportText(const SExportTextJob& job, wxWindow* parent);

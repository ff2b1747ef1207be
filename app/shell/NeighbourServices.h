#pragma once

// The catalog dialogs and windows that the shell calls, as their own folders
// will offer them. Until those are part of the program, each one tells the
// user plainly that it is not available, and running it changes nothing.

#include "catalog/ChangeCodesDlg.h"
#include "catalog/EditCatDlg.h"
#include "catalog/EditCodes.h"
#include "catalog/MediaDlg.h"
#include "catalog/VerleihManagerDlg.h"

#include <wx/string.h>

class CDataBase;
class CMelvoraDoc;
class wxWindow;

// Imports a catalog of the predecessor product (*.st) into the open catalog;
// nonzero on success.
int ImportPredecessorCatalog(CDataBase& db, const wxString& oldPath);

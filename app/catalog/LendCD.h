#pragma once

// Lending one CD from the catalog: the loan dialog on the CD's loan (a new
// one when it is not lent), then the loan stored, changed or ended.

#include <wx/string.h>

class CDataBase;
class wxWindow;

// The loan dialog's result: wxID_OK (lent or changed), wxID_CANCEL, or
// CVerleihInfo::kReturned (the CD came back).
int LendCD(CDataBase& db, long idcd, const wxString& artist, const wxString& title, wxWindow* parent);

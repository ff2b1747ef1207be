#pragma once

// The notice shown before a catalog of the predecessor format (*.st) is
// converted: OK goes on, Cancel abandons the open.

#include <wx/dialog.h>

class CConvertOldDlg : public wxDialog
{
public:
    explicit CConvertOldDlg(wxWindow* parent);
};

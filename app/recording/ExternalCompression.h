#pragma once

// The choice of the MP3 encoder: the LAME or Blade encoder library, or an
// external program; with the settings of each. Kept in
// "ExternalCompressionType".

#include <wx/dialog.h>

class CExternalCompression : public wxDialog
{
public:
    explicit CExternalCompression(wxWindow* parent);

private:
    void OnOK(wxCommandEvent& event);
};

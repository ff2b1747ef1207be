#pragma once

// The proxy of the online CD archive: none of its own (the system's), or a
// named server and port. Starts from the client's settings; the caller stores
// mode, server and port after wxID_OK.

#include <wx/dialog.h>

class CCDArchive;

class COptionsCDArchiveProxyDlg : public wxDialog
{
public:
    enum
    {
        kNoProxy = 1353,
        kOwnProxy = 1354,
        kServer = 1355,
        kPort = 1401,
    };

    COptionsCDArchiveProxyDlg(const CCDArchive& archive, wxWindow* parent);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    int m_nProxyMode = 0;
    wxString m_strServer;
    int m_nPort = 0;

private:
    void UpdateControls();
};

/*
 * Edits the archive client's proxy. The constructor parses the stored proxy text into server and
 * port and reduces the mode to 0 or 1. The transfer overrides then move these members to and from
 * the radio buttons, the text box and the spin control by hand, without validators. The caller
 * reads the three members after wxID_OK. UpdateControls enables server and port only while the
 * own-proxy button is chosen.
 */
#include "shell/options/OptionsCDArchiveProxyDlg.h"

#include "ArchiveProxy.h"
#include "CDArchive.h"

#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// Any nonzero mode becomes 1, so TransferDataToWindow can choose between the two radio buttons.
COptionsCDArchiveProxyDlg::COptionsCDArchiveProxyDlg(const CCDArchive& archive, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Proxy-Einstellungen"), m_nProxyMode(archive.m_nProxyMode != 0 ? 1 : 0)
{
    const SProxyAddress address = ParseProxyText(archive.m_strProxy);
    m_strServer = address.host;
    m_nPort = address.port;

    auto* top = new wxBoxSizer(wxVERTICAL);
    // wxRB_GROUP starts the group, so the two buttons exclude each other.
    top->Add(new wxRadioButton(this, kNoProxy, "&Keinen eigenen Proxy-Server verwenden", wxDefaultPosition,
                               wxDefaultSize, wxRB_GROUP),
             0, wxALL, 6);
    top->Add(new wxRadioButton(this, kOwnProxy, wxString::FromUTF8("&Folgenden Proxy-Server verwenden:")), 0, wxALL,
             6);
    auto* fields = new wxFlexGridSizer(2, 4, 8);
    fields->Add(new wxStaticText(this, wxID_ANY, "&Server:"), 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(new wxTextCtrl(this, kServer, wxString(), wxDefaultPosition, wxSize(240, -1)));
    fields->Add(new wxStaticText(this, wxID_ANY, "&Port:"), 0, wxALIGN_CENTER_VERTICAL);
    // As wide as GTK needs for five digits beside its buttons.
    fields->Add(new wxSpinCtrl(this, kPort, wxString(), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0, 65535));
    top->Add(fields, 0, wxLEFT | wxRIGHT | wxBOTTOM, 24);
    top->Add(CreateSeparatedButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 6);
    SetSizerAndFit(top);

    // Bound without an id, so either radio button refreshes the enabling.
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdateControls(); });
}

bool COptionsCDArchiveProxyDlg::TransferDataToWindow()
{
    // Setting one button of the group clears the other. SetValue sends no event, hence the
    // explicit UpdateControls below.
    wxStaticCast(FindWindow(m_nProxyMode == 1 ? kOwnProxy : kNoProxy), wxRadioButton)->SetValue(true);
    wxStaticCast(FindWindow(kServer), wxTextCtrl)->ChangeValue(m_strServer);
    wxStaticCast(FindWindow(kPort), wxSpinCtrl)->SetValue(m_nPort);
    UpdateControls();
    return true;
}

bool COptionsCDArchiveProxyDlg::TransferDataFromWindow()
{
    m_nProxyMode = wxStaticCast(FindWindow(kOwnProxy), wxRadioButton)->GetValue() ? 1 : 0;
    // Blanks around the server are removed; for example " proxy " becomes "proxy". Server and port
    // are kept even when no own proxy is chosen.
    m_strServer = wxStaticCast(FindWindow(kServer), wxTextCtrl)->GetValue().Strip(wxString::both);
    m_nPort = wxStaticCast(FindWindow(kPort), wxSpinCtrl)->GetValue();
    return true;
}

void COptionsCDArchiveProxyDlg::UpdateControls()
{
    // Reads the button rather than m_nProxyMode, so the enabling follows clicks before any
    // transfer.
    const bool own = wxStaticCast(FindWindow(kOwnProxy), wxRadioButton)->GetValue();
    FindWindow(kServer)->Enable(own);
    FindWindow(kPort)->Enable(own);
}

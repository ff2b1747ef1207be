#include "LoadSoundFilesDlg.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

CLoadSoundFilesDlg::CLoadSoundFilesDlg(wxWindow*)
{
}

bool CLoadSoundFilesDlg::Create(wxWindow* parent)
{
    if (!wxDialog::Create(parent, IDD, "Melvora", wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU))
        return false;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, "Datei-Informationen werden eingelesen..."), 0, wxALL | wxEXPAND, 10);
    m_FileNameStatic =
        new wxStaticText(this, IDC_FILENAME, "<filename>", wxDefaultPosition, wxSize(340, -1), wxST_ELLIPSIZE_MIDDLE);
    sizer->Add(m_FileNameStatic, 0, wxLEFT | wxRIGHT | wxEXPAND, 10);
    m_Progress = new wxGauge(this, IDC_PROGRESS, 1, wxDefaultPosition, wxSize(340, -1));
    sizer->Add(m_Progress, 0, wxALL | wxEXPAND, 10);
    sizer->Add(new wxButton(this, wxID_CANCEL, "Abbrechen"), 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 10);
    SetSizerAndFit(sizer);
    Bind(wxEVT_BUTTON, &CLoadSoundFilesDlg::OnCancel, this, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { m_bCancelled = true; });
    CentreOnScreen();
    Show();
    return true;
}

void CLoadSoundFilesDlg::TransferFileName()
{
    if (m_FileNameStatic)
        m_FileNameStatic->SetLabel(m_strFileName);
}

void CLoadSoundFilesDlg::OnCancel(wxCommandEvent&)
{
    // Only the flag: the owner is in the middle of its loop and destroys the
    // window itself.
    m_bCancelled = true;
}

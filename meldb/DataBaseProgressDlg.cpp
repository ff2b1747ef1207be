/*
 * Builds a small captioned dialog with a text line, a gauge and a Cancel button. Long-running
 * catalog work updates it through SetText, SetRange and SetPos and polls IsCancelled. Cancel and a
 * vetoable close only raise flags (the dialog's own and, when given, the catalog's m_bAbort), so
 * the window stays open until the work ends.
 */
#include "DataBaseProgressDlg.h"

#include "DataBase.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

CDataBaseProgressDlg::CDataBaseProgressDlg(wxWindow* parent, const wxString& title, CDataBase* db)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxCAPTION), m_pDataBase(db)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_pText = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(300, -1),
                               wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
    m_pGauge = new wxGauge(this, wxID_ANY, 100, wxDefaultPosition, wxSize(300, -1));
    auto* cancel = new wxButton(this, wxID_CANCEL);
    sizer->Add(m_pText, 0, wxALL | wxEXPAND, 8);
    sizer->Add(m_pGauge, 0, wxLEFT | wxRIGHT | wxEXPAND, 8);
    sizer->Add(cancel, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 8);
    SetSizerAndFit(sizer);
    CentreOnParent();
    Bind(wxEVT_BUTTON, &CDataBaseProgressDlg::OnCancel, this, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, &CDataBaseProgressDlg::OnClose, this);
}

void CDataBaseProgressDlg::SetText(const wxString& text)
{
    m_pText->SetLabel(text);
    // Update repaints the label at once, so the text shows even while the work keeps the event
    // loop busy.
    m_pText->Update();
}

void CDataBaseProgressDlg::SetRange(int range)
{
    // The range is at least 1, so a range of 0 or less still gives a valid gauge.
    m_pGauge->SetRange(std::max(range, 1));
}

void CDataBaseProgressDlg::SetPos(int pos)
{
    // The position is clamped to the gauge: 120 on a range of 100 shows full, and -5 shows empty.
    m_pGauge->SetValue(std::clamp(pos, 0, m_pGauge->GetRange()));
}

void CDataBaseProgressDlg::OnCancel(wxCommandEvent&)
{
    // The window stays until the running work ends; the work looks at the flags.
    m_bCancelled = true;
    if (m_pDataBase)
        m_pDataBase->m_bAbort = true;
}

void CDataBaseProgressDlg::OnClose(wxCloseEvent& event)
{
    // A close that can be vetoed acts like Cancel and is refused. Only a forced close destroys the
    // window.
    if (event.CanVeto())
    {
        wxCommandEvent dummy;
        OnCancel(dummy);
        event.Veto();
        return;
    }
    Destroy();
}

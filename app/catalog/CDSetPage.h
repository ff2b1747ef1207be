#pragma once

// The CD-Set page of the CD data editor: single CD, or CD number n of a
// named set.

#include <wx/panel.h>

class CCD;
class CCDDataSheet;
class wxComboBox;
class wxRadioButton;
class wxSpinCtrl;

class CCDSetDataDlg : public wxPanel
{
public:
    CCDSetDataDlg(wxWindow* parent, CCDDataSheet* sheet);

    void InitPage();
    void TransferToControls();
    void TransferFromControls();
    bool OnKillActive();
    // OK: writes set name and number into the CD (none for a single CD). A
    // CD in a set needs a set name: an empty one is refused.
    bool OnApply();

    // Choosing "CD in a set" as a click on it would.
    void ChooseSet();
    void ChooseSingle();

    // The fields (the sheet fills them): 0 single CD, 1 CD in a set.
    int m_nMember = -1;
    wxString m_strSetName;
    int m_nNumber = 0;
    CCD* m_pCD = nullptr;

private:
    void UpdateEnable();

    CCDDataSheet* m_pSheet;
    wxRadioButton* m_pSingle;
    wxRadioButton* m_pInSet;
    wxComboBox* m_pSetName;
    wxSpinCtrl* m_pNumber;
};

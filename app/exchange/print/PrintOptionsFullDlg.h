#pragma once

// The options of the sheet per CD: whether the cover picture is printed, its
// width in percent of the printable width (5 to 50), its alignment, and
// whether the CD's data starts below it. OK stores them in the settings
// object; Cancel stores nothing.

#include <wx/dialog.h>

class CConfig;
class wxCheckBox;
class wxRadioButton;
class wxSpinCtrl;
class wxStaticBox;
class wxStaticText;

class CPrintOptionsFullDlg : public wxDialog
{
public:
    CPrintOptionsFullDlg(CConfig& config, wxWindow* parent);

    // The controls, for the enable rule and tests.
    wxCheckBox* GetPrintPicture() const { return m_pPrintPicture; }
    wxCheckBox* GetTextUnder() const { return m_pTextUnder; }
    wxSpinCtrl* GetSize() const { return m_pSize; }
    wxRadioButton* GetAlignment(int align) const { return m_pAlign[align]; }
    // Greys what does not apply now.
    void UpdateEnabled();

private:
    void OnPrintPicture(wxCommandEvent& event);
    void OnTextUnder(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    CConfig& m_Config;
    wxStaticBox* m_pGroup = nullptr;
    wxCheckBox* m_pPrintPicture = nullptr;
    wxCheckBox* m_pTextUnder = nullptr;
    wxStaticText* m_pSizeText = nullptr;
    wxSpinCtrl* m_pSize = nullptr;
    wxRadioButton* m_pAlign[3] = {};
};

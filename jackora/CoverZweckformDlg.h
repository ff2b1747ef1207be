#pragma once

// "Formatvorlagen": chooses the label-sheet template (brand and order
// number) of a layout, or positions typed by hand, and the printer's
// non-printable margins. It edits the layout it is given at once; the frame
// gives it a copy and keeps the copy on OK. The rules are CCoverTemplateChoice's.

#include "CoverTemplateChoice.h"

#include <wx/dialog.h>

#include <array>
#include <memory>

class wxChoice;
class wxTextCtrl;

class CCoverZweckformDlg : public wxDialog
{
public:
    enum
    {
        IDD = 20144,
        IDC_BRAND = 21003,
        IDC_TEMPLATE = 21004,
        IDC_FRONT_X = 21005,
        IDC_PRINTER_X = 21024,
        IDC_PRINTER_Y = 21025,
    };

    CCoverZweckformDlg(CCoverLayout* layout, wxWindow* parent);

    wxChoice* GetBrandCombo() const { return m_pBrand; }
    wxChoice* GetTemplateCombo() const { return m_pTemplate; }
    // The edits in the order of CCoverTemplateChoice::Values.
    wxTextCtrl* GetEdit(int index) const { return m_Edits[index]; }

private:
    void FillTemplates();
    void ShowValues();
    void ReadValues();
    void SetEnabledStates();

    void OnBrand(wxCommandEvent& event);
    void OnTemplate(wxCommandEvent& event);
    void OnEditKillFocus(wxFocusEvent& event);
    void OnOK(wxCommandEvent& event);

    CCoverLayout* m_pLayout;
    std::unique_ptr<CCoverTemplateChoice> m_pChoice;
    wxChoice* m_pBrand = nullptr;
    wxChoice* m_pTemplate = nullptr;
    std::array<wxTextCtrl*, 8> m_Edits{};
};

#pragma once

// The print dialog: the print type, the filter and sort of the selection,
// the columns and options of the type, the print font; OK prints, Preview
// previews. It edits the caller's selection and printer; Cancel puts them
// and the print settings back as they were.

#include "Config.h"
#include "Selection.h"
#include "exchange/print/PrintColumns.h"

#include <wx/dialog.h>

#include <array>

class CCatalogPrinter;
class CDataBase;
class wxButton;
class wxRadioButton;
class wxStaticBitmap;
class wxStaticText;

class CPrintDlg : public wxDialog
{
public:
    static constexpr const char* kPrintArt = "PrintArt";

    CPrintDlg(CDataBase* catalog, wxWindow* parent);

    // Runs the dialog; key: the settings key under which the selection is
    // restored and saved (empty: neither). wxID_OK: print; wxID_CANCEL with
    // IsPreview(): preview; wxID_CANCEL otherwise: nothing.
    int DoPrintDialog(const wxString& key);

    bool IsPreview() const { return m_bPreview; }
    int GetPrintType() const { return m_nPrintType; }
    void SetPrintType(int type) { m_nPrintType = type; }
    void SetSelection(CSelection* selection) { m_pSelection = selection; }
    void SetPrinter(CCatalogPrinter* printer) { m_pPrinter = printer; }

    // The buttons' work, also for tests.
    void ChoosePrintType(int type);
    void RunOptions();
    void ClearFilter();
    void RunSort();
    void RunFilter();
    void RunFont();
    void Preview();
    // OK: the type and selection are kept and the dialog ends.
    void Accept();
    wxString GetFilterText() const;
    wxString GetSortText() const;
    wxString GetDescription() const;
    bool IsOptionsEnabled() const;
    bool IsFilterEnabled() const;

    // The font dialog's rule: the point size as the dialog's height, and back.
    static int FontHeightOfPoints(int points) { return (-points * 4) / 3; }

private:
    void BuildControls();
    void ShowPrintType();
    void RefreshTexts();
    void TakeOverControls();
    void Store();
    void Restore();
    void OnButton(wxCommandEvent& event);
    void OnRadio(wxCommandEvent& event);

    CDataBase* m_pCatalog;
    CSelection* m_pSelection = nullptr;
    CCatalogPrinter* m_pPrinter = nullptr;
    wxString m_strKey;
    bool m_bPreview = false;
    int m_nPrintType = -1;
    std::array<wxRadioButton*, 5> m_pTypes{};
    wxButton* m_pFilter = nullptr;
    wxButton* m_pClearFilter = nullptr;
    wxButton* m_pOptions = nullptr;
    wxStaticText* m_pDescription = nullptr;
    wxStaticBitmap* m_pPicture = nullptr;
    wxStaticText* m_pSortText = nullptr;
    wxStaticText* m_pFilterText = nullptr;

    // What Cancel puts back.
    CSelection m_SavedSelection;
    CPrintColumnTable m_SavedColumns;
    CPrintColumnTable m_SavedTrackColumns;
    CConfig m_SavedConfig;
};

#pragma once

// The import wizard: page 1 chooses the source file, page 2 its type (taken
// from the file's ending where it tells), page 5 starts the import. The
// conversion is the catalog library's; it runs inside Finish, with the
// wizard still open, and reports its own outcome. A failed import keeps the
// wizard open, so another file or type can be chosen.

#include "exchange/ImportDataChoice.h"

#include <wx/wizard.h>

class CDataBase;
class CImportDataSheet;
class wxRadioButton;
class wxTextCtrl;

class CImportDataPage1 : public wxWizardPageSimple
{
public:
    enum
    {
        IDD = 267,
        ID_PATH = 1016,
        ID_BROWSE = 1144
    };
    explicit CImportDataPage1(CImportDataSheet* sheet);

    wxString GetPath() const;
    wxTextCtrl* GetPathEdit() const { return m_pPath; }

private:
    void OnBrowse(wxCommandEvent& event);

    CImportDataSheet* m_pSheet;
    wxTextCtrl* m_pPath = nullptr;
};

class CImportDataPage2 : public wxWizardPageSimple
{
public:
    enum
    {
        IDD = 268,
        ID_PREDECESSOR = 1009,
        ID_CDPLAYER = 1010,
        ID_XMCD = 1011
    };
    explicit CImportDataPage2(CImportDataSheet* sheet);

    // Selects the type that the path of page 1 names.
    void OnSetActive();
    EImportType GetType() const;
    void SetType(EImportType type);
    wxRadioButton* GetRadio(EImportType type) const;

private:
    CImportDataSheet* m_pSheet;
    // Keeps the group without a visible choice until one is made.
    wxRadioButton* m_pNoChoice = nullptr;
    wxRadioButton* m_pRadios[3] = {};
};

class CImportDataPage5 : public wxWizardPageSimple
{
public:
    enum
    {
        IDD = 333
    };
    explicit CImportDataPage5(CImportDataSheet* sheet);

    // Runs the chosen converter; true when the wizard may close.
    bool OnWizardFinish();

private:
    CImportDataSheet* m_pSheet;
};

class CImportDataSheet : public wxWizard
{
public:
    explicit CImportDataSheet(wxWindow* parent);
    ~CImportDataSheet() override;

    // Runs the wizard modally: wxID_OK after Finish, wxID_CANCEL when cancelled.
    int DoModal();

    // The open catalog the import goes into, set by the caller.
    CDataBase* m_pDataBase = nullptr;
    // Asked for CDs the catalog holds already (unset: they are skipped).
    ImportAskDuplicate m_askDuplicate;

    CImportDataPage1* GetPage1() const { return m_pPage1; }
    CImportDataPage2* GetPage2() const { return m_pPage2; }
    CImportDataPage5* GetPage5() const { return m_pPage5; }

private:
    void OnPageChanged(wxWizardEvent& event);
    void OnPageChanging(wxWizardEvent& event);

    CImportDataPage1* m_pPage1;
    CImportDataPage2* m_pPage2;
    CImportDataPage5* m_pPage5;
};

#pragma once

// The five pages of the text export wizard. Each reads its stored choices
// when it is made, sets the wizard's Next button when it becomes active and
// stores its choices when it is left.

#include "exchange/export/ExportFieldLists.h"
#include "exchange/export/ExportTextFile.h"

#include "Selection.h"

#include <wx/wizard.h>

#include <vector>

class CMelExportTextSheet;
class wxButton;
class wxComboBox;
class wxListBox;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

class CMelExportTextPage : public wxWizardPageSimple
{
public:
    explicit CMelExportTextPage(CMelExportTextSheet* sheet);

    // The page became active: it sets the wizard's buttons.
    virtual void OnSetActive() {}
    // The page is left by Next or Back: it stores its choices.
    virtual void OnKillActive() {}

protected:
    CMelExportTextSheet* m_pSheet;
};

// File name.
class CMelExportTextPage1 : public CMelExportTextPage
{
public:
    enum
    {
        ID_FILE_NAME = 1064,
        ID_BROWSE = 1096
    };

    explicit CMelExportTextPage1(CMelExportTextSheet* sheet);
    void OnSetActive() override;
    void OnKillActive() override;

    wxString GetFileName() const;
    wxTextCtrl* GetFileNameEdit() const { return m_pFileName; }
    // Asks before the export replaces a file that exists; false when the
    // user keeps it. A name the chooser asked about is not asked again.
    bool ConfirmReplace();

private:
    void OnBrowse(wxCommandEvent& event);

    wxTextCtrl* m_pFileName = nullptr;
    // The existing file the chooser's own question let the user replace.
    wxString m_strConfirmedName;
};

// Separators and layout.
class CMelExportTextPage2 : public CMelExportTextPage
{
public:
    enum
    {
        ID_LAYOUT_VARIABLE = 1102,
        ID_LAYOUT_HEADER = 1103,
        ID_FIELD_SEPARATOR = 1137,
        ID_RECORD_SEPARATOR = 1138
    };

    explicit CMelExportTextPage2(CMelExportTextSheet* sheet);
    void OnSetActive() override;
    void OnKillActive() override;

    wxString GetFieldSeparator() const;
    wxString GetRecordSeparator() const;
    EExportLayout GetLayout() const;

    wxComboBox* GetFieldSeparatorCombo() const { return m_pFieldSeparator; }
    wxComboBox* GetRecordSeparatorCombo() const { return m_pRecordSeparator; }
    wxRadioButton* GetHeaderRadio() const { return m_pHeader; }

private:
    wxComboBox* m_pRecordSeparator = nullptr;
    wxComboBox* m_pFieldSeparator = nullptr;
    wxRadioButton* m_pVariable = nullptr;
    wxRadioButton* m_pHeader = nullptr;
};

// The field lists of one kind (pages 3 and 4): available and exported, the
// six buttons between them.
class CMelExportTextListPage : public CMelExportTextPage
{
public:
    enum
    {
        ID_ADD = 1060,
        ID_ADD_ALL = 1056,
        ID_REMOVE = 1057,
        ID_REMOVE_ALL = 1058,
        ID_UP = 1101,
        ID_DOWN = 1100
    };

    CMelExportTextListPage(CMelExportTextSheet* sheet, EExportFieldKind kind, const char* valueName,
                           const wxString& groupTitle, int availableId, int exportedId);
    void OnKillActive() override;

    // The exported codes in their order.
    const std::vector<int>& GetExportedCodes() const { return m_Lists.GetExported(); }
    const CExportFieldLists& GetLists() const { return m_Lists; }
    wxListBox* GetAvailableList() const { return m_pAvailable; }
    wxListBox* GetExportedList() const { return m_pExported; }
    wxButton* GetButton(int id) const;

    // The button commands, also reached by the tests.
    void Add();
    void Remove();
    void AddAll();
    void RemoveAll();
    void MoveUp();
    void MoveDown();
    // Enables the buttons and the wizard's Next after a change.
    void FitListsToNames();
    void UpdateControls();

private:
    void FillLists(const std::vector<int>& selectedExported = {});
    std::vector<int> Selections(const wxListBox* list) const;

    CExportFieldLists m_Lists;
    const char* m_pValueName;
    wxListBox* m_pAvailable = nullptr;
    wxListBox* m_pExported = nullptr;
};

// CD fields.
class CMelExportTextPage3 : public CMelExportTextListPage
{
public:
    explicit CMelExportTextPage3(CMelExportTextSheet* sheet);
    void OnSetActive() override;
};

// Track fields.
class CMelExportTextPage4 : public CMelExportTextListPage
{
public:
    explicit CMelExportTextPage4(CMelExportTextSheet* sheet);
    void OnSetActive() override;
};

// Filter and sort.
class CMelExportTextPage5 : public CMelExportTextPage
{
public:
    enum
    {
        ID_SORT_BUTTON = 1149,
        ID_SORT_TEXT = 1150,
        ID_FILTER_TEXT = 1230,
        ID_FILTER_BUTTON = 1231
    };

    explicit CMelExportTextPage5(CMelExportTextSheet* sheet);
    void OnSetActive() override;
    // Writes the file; the wizard closes afterwards, also after a failure.
    EExportResult OnWizardFinish();

    CSelection& GetSelection() { return m_Selection; }
    const CSelection& GetSelection() const { return m_Selection; }
    wxString GetFilterText() const;
    wxString GetSortText() const;
    // Shows the selection's filter and sort texts.
    void ShowSelection();

private:
    void OnFilter(wxCommandEvent& event);
    void OnSort(wxCommandEvent& event);

    // New and empty in every run: the export's filter is not stored.
    CSelection m_Selection;
    wxStaticText* m_pFilter = nullptr;
    wxStaticText* m_pSort = nullptr;
};

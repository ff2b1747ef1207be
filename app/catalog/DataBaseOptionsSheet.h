#pragma once

// The database fields sheet: the caption and format of the date field and
// the captions and types of the five CD and five track user fields. It edits
// the catalog object's properties in memory; the main view's save writes
// them into the catalog file.

#include <wx/panel.h>
#include <wx/propdlg.h>

#include <array>

class CDataBase;
class wxChoice;
class wxTextCtrl;

class CDataBaseOptionsPage : public wxPanel
{
public:
    CDataBaseOptionsPage(wxWindow* parent, CDataBase* db);

    // Shows the catalog's values.
    void InitPage();
    // Writes the page's values into the catalog object.
    void OnOK();

    // The longest caption the catalog keeps.
    static constexpr int kMaxCaption = 50;

    wxTextCtrl* GetDateCaption() const { return m_pDateCaption; }
    wxChoice* GetDateFormat() const { return m_pDateFormat; }
    // Fields 0-4 are the CD fields, 5-9 the track fields.
    wxTextCtrl* GetCaption(int field) const { return m_Captions[static_cast<size_t>(field)]; }
    wxChoice* GetType(int field) const { return m_Types[static_cast<size_t>(field)]; }

private:
    CDataBase* m_pDataBase;
    wxTextCtrl* m_pDateCaption;
    wxChoice* m_pDateFormat;
    std::array<wxTextCtrl*, 10> m_Captions{};
    std::array<wxChoice*, 10> m_Types{};
};

class CDataBaseOptionsSheet : public wxPropertySheetDialog
{
public:
    CDataBaseOptionsSheet(CDataBase* db, wxWindow* parent);

    CDataBaseOptionsPage* GetPage() const { return m_pPage; }
    // What OK does.
    bool Confirm();

private:
    void OnInitDialog(wxInitDialogEvent& event);
    void OnOK(wxCommandEvent& event);

    CDataBase* m_pDataBase;
    CDataBaseOptionsPage* m_pPage;
};

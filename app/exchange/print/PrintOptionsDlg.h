#pragma once

// The column choosers of the CD list and the track list: the header of a
// list stands for the printable width, each list column for a printed
// column. A click on a heading chooses the column's field, the context menu
// inserts or deletes columns, the dividers change the widths; OK takes the
// widths over and saves the printer's column table.

#include <wx/dialog.h>
#include <wx/menu.h>

#include <memory>

class CCatalogPrinter;
class CDataBase;
class CGridListCtrl;
struct CPrintColumnTable;
class wxContextMenuEvent;
class wxListEvent;

class CPrintColumnsDlg : public wxDialog
{
public:
    // catalog gives the captions of the date and user fields (may be null).
    CPrintColumnsDlg(CDataBase* catalog, wxWindow* parent, bool trackList);

    // Set before the dialog runs.
    void SetPrinter(CCatalogPrinter* printer) { m_pPrinter = printer; }
    CCatalogPrinter* GetPrinter() const { return m_pPrinter; }
    bool IsTrackList() const { return m_bTrackList; }

    int ShowModal() override;
    // OK's work: the list's widths into the table, the table stored.
    void Accept();

    // What the menus do, also for tests: the clicked column, a field or an
    // insert / delete command on it.
    void SetClickedColumn(int column) { m_nClickedColumn = column; }
    int GetClickedColumn() const { return m_nClickedColumn; }
    bool RunColumnCommand(int command);
    // The column under an x position of the list (-1 right of the last).
    int ColumnAt(int x) const;
    // The field menu and the whole column menu, with the column's field checked.
    std::unique_ptr<wxMenu> MakeFieldMenu() const;
    std::unique_ptr<wxMenu> MakeColumnMenu() const;
    CGridListCtrl* GetList() const { return m_pList; }
    // Menu items carry the command less an offset (wx takes ids below 32767).
    static int MenuId(int command) { return command - kMenuOffset; }
    static constexpr int kMenuOffset = 20000;

private:
    CPrintColumnTable& Table() const;
    void InitList();
    void OnColumnClick(wxListEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnMenu(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    CDataBase* m_pCatalog;
    CCatalogPrinter* m_pPrinter = nullptr;
    CGridListCtrl* m_pList = nullptr;
    bool m_bTrackList;
    int m_nClickedColumn = -1;
};

// The CD list's columns (print types 0 and 4).
class CPrintOptionsDlg : public CPrintColumnsDlg
{
public:
    CPrintOptionsDlg(CDataBase* catalog, wxWindow* parent) : CPrintColumnsDlg(catalog, parent, false) {}
};

// The track list's columns (print type 3).
class CPrintTrackOptionsDlg : public CPrintColumnsDlg
{
public:
    CPrintTrackOptionsDlg(CDataBase* catalog, wxWindow* parent) : CPrintColumnsDlg(catalog, parent, true) {}
};

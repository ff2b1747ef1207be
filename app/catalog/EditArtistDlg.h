#pragma once

// The catalog's artists (mode 1) or CD sets (mode 2): a list with New,
// Change and Delete. Every change goes to the catalog at once.

#include <wx/dialog.h>

class CArtist;
class CDataBase;
class wxButton;
class wxListCtrl;
class wxStaticBox;

class CEditArtistDlg : public wxDialog
{
public:
    CEditArtistDlg(CDataBase* db, wxWindow* parent);

    // 1 artists, 2 CD sets; set before ShowModal.
    int m_nMode = 1;

    // The buttons' commands, on the selected entry.
    void OnNew();
    void OnChange();
    void OnDelete();

    wxListCtrl* GetList() const { return m_pList; }

private:
    bool IsSetMode() const { return m_nMode == 2; }
    void OnInitDialog(wxInitDialogEvent& event);
    void FillArtists();
    void FillCDSets();
    void SetArtistItem(long item, const CArtist& artist);
    long Selected() const;
    void UpdateButtons();
    void ChangeArtist(long item);
    void ChangeCDSet(long item);
    void DeleteArtist(long item, const wxString& name);
    void DeleteCDSet(long item, const wxString& name);

    CDataBase* m_pDataBase;
    wxStaticBox* m_pGroup;
    wxListCtrl* m_pList;
    wxButton* m_pChange;
    wxButton* m_pDelete;
};

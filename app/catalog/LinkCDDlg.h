#pragma once

// "Zuordnung der aktuellen CD": the user searches a catalog for the CD that
// belongs to the disc in the drive and links it (LinkCD.h). The search runs
// in the button handler and lets input through, so the button stops it and
// Cancel ends it.

#include <wx/dialog.h>

class CCD;
class CDataBase;
class CGridListCtrl;
class CGridListEvent;
class wxActivityIndicator;
class wxButton;
class wxCheckBox;
class wxGauge;
class wxListEvent;
class wxTextCtrl;

class CLinkCDDlg : public wxDialog
{
public:
    enum
    {
        ID_LIST = 1000,
        ID_SAME_COUNT = 1105,
        ID_NOT_LINKED = 1106,
        ID_ARTIST = 1122,
        ID_TITLE = 1008,
        ID_SEARCH = 1237,
        ID_SHOW = 1189,
        ID_ANIMATION = 1223,
        ID_PROGRESS = 1095
    };

    // The document's catalog is only kept; the searched one receives the
    // link. disc is the caller's record of the disc in the drive.
    CLinkCDDlg(CDataBase* documentCatalog, CDataBase* searchedCatalog, CCD* disc, wxWindow* parent);

    // Runs the search with the criteria the controls show.
    void Search();
    bool IsSearching() const { return m_bSearching; }
    int GetFoundCount() const { return m_nFound; }
    // What OK does: links the selected CD; false (the dialog stays) when the
    // CD is the one the disc is linked to already or the link failed.
    bool LinkSelected();

    CGridListCtrl* GetList() const { return m_pList; }
    CDataBase* GetDocumentCatalog() const { return m_pDocumentCatalog; }

private:
    void OnSearchButton(wxCommandEvent& event);
    void OnItemChanged(wxListEvent& event);
    void OnItemActivated(wxListEvent& event);
    void OnListDoubleClick(CGridListEvent& event);
    void OnShow(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void EnableChoice();
    long SelectedId() const;

    CDataBase* m_pDocumentCatalog;
    CDataBase* m_pSearchedCatalog;
    CCD* m_pDisc;
    CGridListCtrl* m_pList;
    wxCheckBox* m_pSameCount;
    wxCheckBox* m_pNotLinked;
    wxTextCtrl* m_pArtist;
    wxTextCtrl* m_pTitle;
    wxButton* m_pSearch;
    wxButton* m_pShow;
    wxButton* m_pOK;
    wxActivityIndicator* m_pAnimation;
    wxGauge* m_pProgress;
    int m_nFound = 0;
    bool m_bSearching = false;
};

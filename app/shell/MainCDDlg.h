#pragma once

// The current-CD panel below the player band: sampler flag, artist, title,
// category, medium, date and archive number of the main view's current
// record, and the track grid with the columns the user chose. The view
// fills it (ShowCDData) and reads it back (StoreCDData); the panel's own
// events (clicks, edits, the sampler box, lost focus of the edits) go to the
// view's record through the view.

#include "FieldList.h"

#include <wx/font.h>
#include <wx/imaglist.h>
#include <wx/panel.h>

#include <memory>

class CCD;
class CDataBase;
class CGridListEvent;
class CMainGridListCtrl;
class CMelvoraView;
class CVirtualCD;
class wxCheckBox;
class wxComboBox;
class wxStaticLine;
class wxStaticText;
class wxTextCtrl;

class CMainCDDlg : public wxPanel
{
public:
    enum
    {
        IDD = 199,
        IDC_TITLE = 1008,
        IDC_GRID = 1024,
        IDC_ARTIST_CAPTION = 1058,
        IDC_TITLE_CAPTION = 1059,
        IDC_SEPARATOR = 1101,
        IDC_ARTIST = 1122,
        IDC_CATEGORY = 1124,
        IDC_DATE = 1125,
        IDC_CATEGORY_CAPTION = 1160,
        IDC_DATE_CAPTION = 1162,
        IDC_SAMPLER = 1174,
        IDC_MEDIUM_CAPTION = 1175,
        IDC_MEDIUM = 1181,
        IDC_ARCHIVE = 1257,
        IDC_ARCHIVE_CAPTION = 1405,
    };

    // gridFlags: the grid's flags (grid lines, Delete key).
    CMainCDDlg(wxWindow* parent, CMelvoraView* view, CDataBase* db, unsigned long gridFlags, bool multipleSelection);

    void EnableControls(bool enable);
    // The record into the fields and the grid; the columns follow the list
    // and are built anew only when it differs from the one of the last fill.
    void ShowCDData(CCD& cd, const CVirtualCD& disc, const CFieldList& fields, bool samplerUseText);
    // The fields and the grid into the record (trackCount rows).
    void StoreCDData(CCD& cd, int trackCount);
    // Empty fields, no rows.
    void ClearCDData();
    // Fields shown for an audio CD, only the grid for a virtual CD.
    void LayoutControls(bool isVirtual);
    // Artist and title captions by the sampler rule.
    void SetCDTitleText(bool sampler);
    // The artist kept while the sampler text stands in the artist field.
    void ForgetRememberedArtist() { m_strRememberedArtist.clear(); }

    CMainGridListCtrl* GetGrid() const { return m_pGrid; }
    const CFieldList& GetGridFields() const { return m_GridFields; }
    // The grid column that shows a field, or -1.
    int FindColumn(unsigned field) const { return m_GridFields.Find(field); }
    // 1 + the row under the mouse at the last click in the grid, 0 none.
    int GetClickedRow() const { return m_nClickedRow; }

    wxTextCtrl* GetArtistEdit() const { return m_pArtist; }
    wxTextCtrl* GetTitleEdit() const { return m_pTitle; }
    wxTextCtrl* GetDateEdit() const { return m_pDate; }
    wxTextCtrl* GetArchiveEdit() const { return m_pArchive; }
    wxCheckBox* GetSamplerCheck() const { return m_pSampler; }
    wxComboBox* GetCategoryCombo() const { return m_pCategory; }
    wxComboBox* GetMediumCombo() const { return m_pMedium; }
    wxStaticText* GetArtistCaption() const { return m_pArtistCaption; }
    wxStaticText* GetTitleCaption() const { return m_pTitleCaption; }

    // The events, callable by tests.
    void OnSamplerClicked();
    void OnArtistLeft();
    // False when the date was refused (warning shown, focus back).
    bool OnDateLeft();
    // False when the archive number is another CD's (error shown, focus back).
    bool OnArchiveLeft();
    // An in-place edit of a virtual CD's artist or title ended: the tags of
    // the file, as the user allows; the cell gets the old text back when the
    // tag is not written.
    void OnTrackTextEdited(int row, int column, const wxString& text);
    void OnCellClicked(int row, int column);
    // Enter in the grid: plays the first selected row, once a row was clicked.
    void OnEnterKey();
    void ShowContextMenu(const wxPoint& position);

private:
    void CreateControls(unsigned long gridFlags, bool multipleSelection);
    void BuildColumns(const CFieldList& fields, bool sampler);
    void OnGridClick(CGridListEvent& event);
    void OnGridRightClick(CGridListEvent& event);
    void OnGridDoubleClick(CGridListEvent& event);
    void OnGridEndEdit(CGridListEvent& event);
    void OnGridCellClick(CGridListEvent& event);
    void OnColumnWidths(CGridListEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void FillCombo(wxComboBox* combo, bool categories, const wxString& selected);

    CMelvoraView* m_pView;
    CDataBase* m_pDataBase;
    CFieldList m_GridFields;
    wxString m_strRememberedArtist;
    int m_nClickedRow = 0;
    wxFont m_fontBold;
    std::unique_ptr<wxImageList> m_pImages;

    wxTextCtrl* m_pArtist = nullptr;
    wxTextCtrl* m_pArchive = nullptr;
    wxStaticText* m_pArchiveCaption = nullptr;
    wxComboBox* m_pMedium = nullptr;
    wxStaticText* m_pMediumCaption = nullptr;
    wxCheckBox* m_pSampler = nullptr;
    wxStaticText* m_pDateCaption = nullptr;
    wxStaticText* m_pCategoryCaption = nullptr;
    wxTextCtrl* m_pDate = nullptr;
    wxComboBox* m_pCategory = nullptr;
    CMainGridListCtrl* m_pGrid = nullptr;
    wxStaticLine* m_pSeparator = nullptr;
    wxStaticText* m_pTitleCaption = nullptr;
    wxStaticText* m_pArtistCaption = nullptr;
    wxTextCtrl* m_pTitle = nullptr;
};

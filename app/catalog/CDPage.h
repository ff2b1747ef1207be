#pragma once

// The CD page of the CD data editor: artist, title, category, track count,
// date, codes, archive number, medium, comment, cover picture, sampler flag
// and the CD user fields. The sheet fills the fields when it loads a CD; the
// page writes them into the CD on OK.

#include <wx/panel.h>

#include <vector>

class CCD;
class CCDDataSheet;
class CEditArtist;
class CGridListCtrl;
class wxCheckBox;
class wxChoice;
class wxSpinCtrl;
class wxStaticText;
class wxTextCtrl;

class CCDDataDlg : public wxPanel
{
public:
    CCDDataDlg(wxWindow* parent, CCDDataSheet* sheet);
    // The artist field's width in pixels: the widest control of the page.
    static constexpr int kArtistFieldWidth = 320;

    // The page's start: lists, limits, enable rules, user-field rows.
    void InitPage();
    // Fields to controls, and (validate) controls to fields with the checks
    // of date and archive number; false with the failing edit focused.
    void TransferToControls();
    bool TransferFromControls(bool validate);
    // Leaving the page: its values must pass the checks.
    bool OnKillActive();
    // OK: the artist (first title of a sampler) is mandatory; then the
    // values go into the CD.
    bool OnApply();
    // Puts the CD's user-field values into the grid (another CD was loaded).
    void RefreshUserFields();
    // The track count the control shows now, within the allowed range.
    int GetTypedTrackCount() const;
    // A typed count is kept between 1 and the catalog's most tracks.
    static int ClampTrackCount(long typed);

    // The fields (the sheet fills them).
    wxString m_strArtist;
    wxString m_strTitle;
    wxString m_strComment;
    wxString m_strDate;
    wxString m_strCategory;
    wxString m_strDateLabel;
    wxString m_strCover;
    int m_nTracks = 0;
    wxString m_strCodes;
    bool m_bSampler = false;
    wxString m_strMedium;
    wxString m_strArchiveNumber;
    CCD* m_pCD = nullptr;

private:
    void WriteToCD();
    void UpdateArtistLock();
    void OnSampler(wxCommandEvent& event);
    void OnChooseCodes(wxCommandEvent& event);
    void OnCategories(wxCommandEvent& event);
    void OnChooseCover(wxCommandEvent& event);

    CCDDataSheet* m_pSheet;
    wxCheckBox* m_pSampler;
    wxStaticText* m_pArtistLabel;
    CEditArtist* m_pArtist;
    wxStaticText* m_pTitleLabel;
    wxTextCtrl* m_pTitle;
    wxChoice* m_pCategory;
    wxSpinCtrl* m_pTracks;
    wxStaticText* m_pDateLabel;
    wxTextCtrl* m_pDate;
    wxTextCtrl* m_pCodes;
    wxTextCtrl* m_pArchive;
    wxChoice* m_pMedium;
    wxTextCtrl* m_pComment;
    wxTextCtrl* m_pCover;
    CGridListCtrl* m_pFields;
    // The user field (0-4) of each grid row.
    std::vector<int> m_FieldOfRow;
};

#pragma once

// The Tracks page of the CD data editor: one track at a time (artist on a
// sampler, title, length, beats per minute, codes, comment, sound file,
// lyrics, track user fields). Moving to another track stores the shown one
// first, so the CD holds every change made on tracks that were left.

#include <wx/panel.h>

#include <vector>

class CCD;
class CCDDataSheet;
class CEditArtist;
class CGridListCtrl;
class wxSpinButton;
class wxSpinCtrl;
class wxStaticBox;
class wxTextCtrl;
class wxButton;

class CTitleDataPage : public wxPanel
{
public:
    CTitleDataPage(wxWindow* parent, CCDDataSheet* sheet);

    void InitPage();
    void OnSetActive();
    bool OnKillActive();
    // OK: stores the shown track; a CD without disc gets the sum of its
    // track lengths as its total.
    bool OnApply();

    void ShowCurrentTrack();
    // Writes the shown track into the CD; false (nothing written) when the
    // typed length is no valid time.
    bool StoreCurrentTrack();
    // Page Down (+1) and Page Up (-1): stores the track and shows the next,
    // staying within the tracks.
    void MoveTrack(int delta);
    // Opens the lyrics of the shown track.
    void EditLyrics();

    int GetTrackCount() const;

    // 0-based; callers of the sheet may set it before running it.
    int m_nCurTrack = 0;
    wxString m_strSoundFile;
    CCD* m_pCD = nullptr;

private:
    void GoToTrack(int index);
    void OnSelector(wxSpinEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnChooseCodes(wxCommandEvent& event);
    void OnTempoTap(wxCommandEvent& event);
    void OnChooseSoundFile(wxCommandEvent& event);

    CCDDataSheet* m_pSheet;
    wxStaticBox* m_pGroup;
    wxSpinButton* m_pSelector;
    CEditArtist* m_pArtist;
    wxTextCtrl* m_pTitle;
    wxTextCtrl* m_pLength;
    wxTextCtrl* m_pCodes;
    wxSpinCtrl* m_pBpm;
    wxButton* m_pTempoTap;
    wxTextCtrl* m_pComment;
    wxTextCtrl* m_pSoundFile;
    CGridListCtrl* m_pFields;
    std::vector<int> m_FieldOfRow;
    bool m_bActive = false;
};

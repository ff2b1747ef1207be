#pragma once

// The main view's commands besides playing: printing hooks, the catalog
// launchers, the player's windows and dialogs (cover, lyrics, CD-Extra,
// drive), grid lines, volume source, the right-button menu of the player
// band and the enabled state of the catalog window's commands.

#include <wx/event.h>
#include <wx/weakref.h>

#include <vector>

class CCDExtra;
class CFieldList;
class CMelvoraView;
class CSelection;
class CViewCover;
class CViewLyricsWnd;
class wxMenu;

// The right edge of each column of the track field list in percent of the
// list's width: a running sum of each column's share of the stored widths.
// Stored widths that are all 0 give equal shares.
std::vector<int> GetTrackColumnPositions(const CFieldList& fields);

// Where a click of the right button fell on the player band.
struct SBandMenuPlace
{
    bool smallPlayer = false;
    bool programActive = false;
    int playerX = 0; // the player's offset
};
// The entries of the right-button menu at a point: command ids in order,
// 0 for a separator, -1 for the volume sub-menu.
std::vector<int> BandMenuEntries(const SBandMenuPlace& place, int x, int y);

class CViewCommands : public wxEvtHandler
{
public:
    explicit CViewCommands(CMelvoraView& view);
    ~CViewCommands() override;

    // Cover and lyrics windows: toggled by their commands, the cover one
    // also by the new-CD handling and when the panel shows another CD.
    void ToggleCoverWindow();
    void ToggleLyricsWindow();
    bool IsCoverWndOpen() const { return m_bCoverWndOpen; }
    bool IsLyricsWndOpen() const { return m_bLyricsWndOpen; }
    CViewCover* GetCoverWnd() const { return m_pCoverWnd.get(); }
    CViewLyricsWnd* GetLyricsWnd() const { return m_pLyricsWnd.get(); }
    // The lyrics window, when open, shows a track (-1: none).
    void SetLyricsTrack(int track);
    // The cover window follows the record the panel shows.
    void FollowRecord();
    // Both windows closed (the CD left, or the view goes away).
    void CloseCoverWindow();
    void CloseWindows();

    // Opens the catalog window with a selection; false when it was open already.
    bool ShowCatalogWindow(CSelection* selection, bool tracks);
    // The catalog print preview of the view.
    void StartPrintPreview();
    // The drive dialog; the drive chosen, -1 for none or Cancel.
    int RunChooseDriveDialog();
    // The right-button menu at a point of the view's window.
    void ShowBandMenu(const wxPoint& point);

private:
    void OnCommand(wxCommandEvent& event);
    void OnUpdate(wxUpdateUIEvent& event);
    void NotAvailable();
    void PrintCatalog();
    void PageSetup();
    void AddNewCD();
    void RunRecording();
    void LinkCurrentCD();
    void SearchCatalog(bool tracks);
    void ToggleGridLines();
    void CustomizeTitleInformation();
    void ShowProperties();
    void SetVolumeSource(int source);
    void ShowCDExtra();
    bool DiscPresent() const;
    bool HasCatalogFile() const;

    CMelvoraView& m_View;
    bool m_bCoverWndOpen = false;
    bool m_bLyricsWndOpen = false;
    wxWeakRef<CViewCover> m_pCoverWnd;
    wxWeakRef<CViewLyricsWnd> m_pLyricsWnd;
    wxString m_strCoverShown;
};

#pragma once

// The cover editor's only view: the layout on an A4 page at the zoom, the
// element under the pointer with its corner marks, moving and resizing text
// boxes with the left button, the rubber band that places a new text box,
// zooming by click and wheel, the popup menus of every element and the
// column header above the back cover's track list.

#include "CoverEditRules.h"
#include "CoverGeometry.h"
#include "CoverViewTransform.h"

#include <wx/scrolwin.h>

#include <array>
#include <functional>
#include <vector>

class CCoverLayout;
class CCoverTextBox;
class CCoverTextStyle;
struct SCoverLogFont;
class wxHeaderCtrlEvent;
class wxHeaderCtrlSimple;
class wxMenu;
class wxStatusBar;

class CJackoraView : public wxScrolledWindow
{
public:
    explicit CJackoraView(wxWindow* parent);
    ~CJackoraView() override;

    // Set by the frame; painting and the lookup need the layout.
    void SetStatusBar(wxStatusBar* statusBar) { m_pStatusBar = statusBar; }
    void SetLayout(CCoverLayout* layout) { m_pLayout = layout; }
    // The catalog's captions of the five track user fields.
    void SetUserFieldCaptions(const std::array<wxString, 5>& captions) { m_UserFieldCaptions = captions; }
    // Called after every change of the layout made in the view.
    void SetChangeHandler(std::function<void()> handler) { m_OnChange = std::move(handler); }

    // What the frame's RedrawAll asks of the view.
    void RequestFullRecalculation() { m_bFullRecalculation = true; }
    void RequestHeaderRebuild() { m_bRebuildHeader = true; }
    void RequestMarkRefresh() { m_bMarkRefreshPending = true; }

    // The screen's transform at the current zoom and scroll position.
    CCoverViewTransform GetTransform() const;

    // Scroll sizes for the zoom, then the rectangle (all for none) redrawn.
    void MyInvalidateRect(const wxRect* rect, bool erase);

    // The lines a text box shows (free text, or the CD's title or artist).
    void GetMultiLines(CCoverTextBox* box);

    wxHeaderCtrlSimple* GetHeader() const { return m_pHeader; }
    const wxRect& GetHeaderRect() const { return m_HeaderRect; }
    bool IsMoving() const { return m_bMoving; }
    bool IsResizing() const { return m_bResizing; }
    bool IsBandActive() const { return m_bLButtonBusy && m_BandStart != m_BandEnd; }
    wxRect GetBandRect() const;
    const SCoverRect& GetNewBoxRect() const { return m_NewBoxRect; }
    int GetClickedColumn() const { return m_nClickedColumn; }
    void SetClickedColumn(int column) { m_nClickedColumn = column; }

    // The menus as they are shown, for a test or a look: each is built and
    // prepared from the layout's current state.
    enum EPopup
    {
        kSpinePopup = 20001,
        kColumnPopup = 20133,
        kBackPopup = 20136,
        kFrontPopup = 20137,
        kArtistTitlePopup = 20138,
        kNewBoxPopup = 20139,
        kTextBoxPopup = 20140,
        kLabelPopup = 20141,
    };
    wxMenu* BuildPopup(EPopup popup);
    // Runs one command of a popup as if it had been chosen there.
    void RunPopupCommand(int id);
    // Replaces the modal display of the popups (for tests): the runner gets
    // the prepared menu and returns the id chosen, 0 for none.
    using PopupRunner = std::function<int(EPopup, wxMenu&)>;
    void SetPopupRunner(PopupRunner runner) { m_PopupRunner = std::move(runner); }

protected:
    // The paint of the screen.
    void OnPaint(wxPaintEvent& event);

private:
    // Coordinates.
    wxPoint PointInVP(wxPoint client) const { return GetTransform().PointInVP(client); }
    SCoverRect RectInVP(const wxRect& client) const { return GetTransform().RectInVP(client); }
    wxPoint PointInWE(wxPoint layout) const { return GetTransform().PointInWE(layout); }
    wxRect RectInWE(const SCoverRect& layout) const { return GetTransform().RectInWE(layout); }

    wxPoint AreaOrigin(int area) const;
    void UpdateActiveRect(wxPoint client);
    void RefreshSelector(const wxRect* client, bool erase);
    void CheckTBState(wxPoint client);
    wxPoint PtRelToTB(wxPoint layout) const;
    void RefreshTextBox(const SCoverRect& oldRect, const SCoverRect& newRect);
    void UpdateZoomStatusLine();
    void ZoomBy(int step);
    void Changed();
    // The end of every popup command: the right button is free again, and a
    // change is announced.
    void EndPopup(bool changed);

    void DrawMarks(wxDC& dc);
    void DrawBand(wxDC& dc);
    void ApplyCursor();

    // Mouse.
    void OnLButtonDown(wxMouseEvent& event);
    void OnLButtonUp(wxMouseEvent& event);
    void OnLButtonDblClk(wxMouseEvent& event);
    void OnRButtonDown(wxMouseEvent& event);
    void OnRButtonUp(wxMouseEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void ClearForScroll();
    void EndDrag();
    void ReleaseMouse();
    void Resize(wxPoint client);
    void Move(wxPoint client);
    void PullBand(wxPoint client);

    // Popups and their commands (JackoraViewPopups.cpp).
    void ShowPopup(EPopup popup);
    void WorkOnBorder();
    void WorkOnBack();
    void WorkOnFront();
    void WorkOnArtistTitle();
    void WorkOnLabel();
    void WorkOnTextBox();
    void OnPopupCommand(wxCommandEvent& event);
    void OnBorderpopup(int id);
    void OnBackpopup(int id);
    // The menus of the front cover, the back and the label: one handler.
    void OnAreaMainPopup(int area, int id);
    void OnFrontPopup(int id);
    void OnTBPopup(int id);
    void OnTextBoxMain(int id);
    void SetColumnTypeFromMenuID(int id, const wxString& text);
    void AddColumnFromMenuID(int id, const wxString& text);
    void SetXAlignmentFromMenuID(int id);
    void AddTextBoxToArea(CCoverTextBox* box);
    bool CreateFontDlg(SCoverLogFont* font);
    bool CreateColorDlg(COLORREF* colour);
    bool IsLeftSpineActive() const;
    wxRect* ActiveAreaRect(int area) const;

    // The column header.
    void BuildHeader(const wxRect& rect);
    void InitColumnWidths();
    void OnHeaderClick(wxHeaderCtrlEvent& event);
    void OnHeaderEndResize(wxHeaderCtrlEvent& event);

    SCoverGrab m_Grab;
    bool m_bResizing = false;
    bool m_bMoving = false;
    wxPoint m_GrabPoint;
    wxPoint m_FrontOrigin, m_BackOrigin, m_LabelOrigin;
    bool m_bRButtonBusy = false;
    bool m_bLButtonBusy = false;
    bool m_bFirstBandDraw = true;
    bool m_bBandStarted = false;
    wxPoint m_BandStart, m_BandEnd;
    wxRect m_PrevBand;
    SCoverRect m_NewBoxRect;
    SCoverRect m_BoxAtPress;
    wxHeaderCtrlSimple* m_pHeader = nullptr;
    wxRect m_HeaderRect;
    std::vector<int> m_HeaderWidths;
    int m_nClickedColumn = 0;
    wxStatusBar* m_pStatusBar = nullptr;
    CCoverLayout* m_pLayout = nullptr;
    std::array<wxString, 5> m_UserFieldCaptions;
    std::function<void()> m_OnChange;
    PopupRunner m_PopupRunner;
    bool m_bRebuildHeader = true;
    bool m_bMarkRefreshPending = false;
    bool m_bFullRecalculation = false;
    int m_nOpenPopup = 0;
    int m_nPopupSpine = 0;      // 0 left, 1 right: the spine of the open spine popup
    bool m_bPopupTitle = false; // the artist/title popup works on the title
    double m_dPPI = 96.0;
    // Client rectangles of a text box under the pointer and of the marked
    // element, which the layout's active and marked pointers may name.
    wxRect m_ActiveBoxRect;
    wxRect m_MarkedRect;
    int m_nCursor = -1;
};

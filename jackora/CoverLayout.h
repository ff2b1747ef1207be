#pragma once

// The cover layout: three printable areas on an A4 page (front cover, back
// inlay with two spines, CD label) with their texts, track-list columns, free
// text boxes, pictures, colours and page positions, bound to one catalog CD.
// Lengths are 0.1 mm with the y axis upwards; the page is 2100 x 2970.
//
// Besides the design (what a .cly file stores) it carries run-time members
// for the view: zoom, view mode, the areas' device rectangles and screen
// copies of the boxes. Copies take every member except the pointers into the
// layout's own members (selected box, active and marked rectangles), which a
// copy starts without, so that nothing points into another object.

#include "CoverColumn.h"
#include "CoverLabelFormat.h"
#include "CoverTextBox.h"

#include <wx/gdicmn.h>

#include <string>
#include <vector>

class CCD;
class CCoverPicture;
class CDataBase;
class wxWindow;

// A pointer into the object that holds it: copying gives null.
template <typename T> class TCoverOwnPtr
{
public:
    TCoverOwnPtr() = default;
    TCoverOwnPtr(const TCoverOwnPtr&) {}
    TCoverOwnPtr& operator=(const TCoverOwnPtr&)
    {
        m_p = nullptr;
        return *this;
    }
    TCoverOwnPtr& operator=(T* p)
    {
        m_p = p;
        return *this;
    }
    operator T*() const { return m_p; }
    T* operator->() const { return m_p; }

private:
    T* m_p = nullptr;
};

class CCoverLayout
{
public:
    // Fixed sizes of the areas.
    static constexpr int kPageWidth = 2100;
    static constexpr int kPageHeight = 2970;
    static constexpr int kFrontSize = 1200;
    static constexpr int kBackWidth = 1510;
    static constexpr int kBackHeight = 1180;
    static constexpr int kSpineWidth = 65;
    static constexpr int kBackWithoutSpines = 1380;
    static constexpr int kLabelSize = 1180;
    static constexpr int kLabelHoleSize = 410;
    static constexpr int kLabelHoleOffset = 385;

    // View modes.
    enum EViewMode : int
    {
        kViewFront = 0,
        kViewBack = 1,
        kViewBoth = 2,
        kViewLabel = 3,
    };
    // Areas of the active element.
    enum EArea : int
    {
        kAreaFront = 0,
        kAreaBack = 1,
        kAreaLabel = 3,
        kAreaNone = 4,
    };

    static constexpr std::uint32_t kMagic = 0x594C4443; // "CDLY"
    static constexpr std::uint32_t kVersion = 2;

    CCoverLayout();

    int GetViewMode() const { return m_nViewMode; }
    void SetViewMode(int mode) { m_nViewMode = mode; }
    // Clamps to 30..200 percent; false when it had to.
    bool SetZoom(int percent);
    int GetZoom() const { return m_nZoom; }
    bool GetZoomMode() const { return m_bZoomMode; }
    void ToggleZoomMode() { Toggle(m_bZoomMode); }

    void ToggleBorders() { Toggle(m_bBorders); }
    void ToggleBothSpines() { Toggle(m_bChangeBothSpines); }
    void ToggleAllColumns() { Toggle(m_bChangeAllColumns); }
    void ToggleFrontTextAndPicture() { Toggle(m_bFrontTextAndPicture); }
    void ToggleBackTextAndPicture() { Toggle(m_bBackTextAndPicture); }
    void ToggleLabelTextAndPicture() { Toggle(m_bLabelTextAndPicture); }

    // What the front cover, the back and the label each have: their
    // colours, picture, text-and-picture flag and text boxes, described once
    // so that one piece of code serves all three.
    struct SAreaFields
    {
        COLORREF& frame;
        COLORREF& background;
        int& hasPicture;
        wxString& pictureFile;
        CCoverPicture* picture;
        int& textAndPicture;
        std::vector<CCoverTextBox>& textBoxes;
        std::vector<CCoverTextBox>& boxesOnScreen;
        wxRect& clientRect;
    };
    // kAreaFront and kAreaBack; any other area is the label.
    SAreaFields AreaFields(int area);

    // Asks for an area's picture file; cancelling leaves the area without a
    // picture.
    void InsertPicture(int area, wxWindow* owner);
    void InsertFrontPicture(wxWindow* owner) { InsertPicture(kAreaFront, owner); }
    void InsertBackPicture(wxWindow* owner) { InsertPicture(kAreaBack, owner); }
    void InsertLabelPicture(wxWindow* owner) { InsertPicture(kAreaLabel, owner); }
    // The same once the file is chosen (empty: none).
    void SetPicture(int area, const wxString& file);
    void SetFrontPicture(const wxString& file) { SetPicture(kAreaFront, file); }
    void SetBackPicture(const wxString& file) { SetPicture(kAreaBack, file); }
    void SetLabelPicture(const wxString& file) { SetPicture(kAreaLabel, file); }
    // No picture, and the area's texts drawn again.
    void RemovePicture(int area);
    void RemoveFrontPicture() { RemovePicture(kAreaFront); }
    void RemoveBackPicture() { RemovePicture(kAreaBack); }
    void RemoveLabelPicture() { RemovePicture(kAreaLabel); }

    // The layout file. Save writes a temporary file beside the target and
    // renames it, so a failed save leaves the old file as it was. Load takes
    // nothing into the layout unless the whole file reads; on failure
    // GetLastError tells why.
    bool Save(const wxString& path);
    bool Load(const wxString& path);
    // The file's bytes and their reading, for the buffer's sake.
    std::string SaveToBytes() const;
    bool LoadFromBytes(const std::string& bytes);
    const wxString& GetLastError() const { return m_strLastError; }
    // Reads the body of a file of the old versions 0 and 1; throws
    // CCoverArchiveError when the bytes run out.
    void LoadOldVersion(CCoverArchiveIn& ar);

    // Replaces the label formats by those of a "coverfmt.def"; true when at
    // least one brand was read.
    bool LoadLabelFormats(const wxString& file);

    // ---- run-time members (never stored) ----
    int m_nViewMode = kViewBoth;
    CCoverPicture* m_pFrontPicture = nullptr;
    CCoverPicture* m_pBackPicture = nullptr;
    CCoverPicture* m_pLabelPicture = nullptr;
    wxString m_strFilePath;
    int m_nPrinterOffsetX = 0;
    int m_nPrinterOffsetY = 0;
    int m_nZoom = 100;
    int m_bZoomMode = 0;
    int m_nBackListHAlign = kAlignLeft;
    CCD* m_pCD = nullptr;
    CDataBase* m_pDataBase = nullptr;
    TCoverOwnPtr<CCoverTextBox> m_pSelectedTextBox;
    int m_nSelectedTextBox = -1;
    TCoverOwnPtr<wxRect> m_pActiveRect;
    TCoverOwnPtr<wxRect> m_pMarkedRect;
    TCoverOwnPtr<wxRect> m_pActiveAreaRect;
    wxRect m_rcLeftSpine, m_rcRightSpine, m_rcBack, m_rcFront, m_rcFrontArtist, m_rcFrontTitle, m_rcLabel,
        m_rcLabelHole;
    std::vector<CCoverTextBox> m_BackBoxesOnScreen, m_FrontBoxesOnScreen, m_LabelBoxesOnScreen;
    int m_nActiveArea = kAreaNone;
    wxString m_strSpineSeparator;
    std::vector<CCoverLabelFormat> m_LabelFormats;

    // ---- the design (stored) ----
    int m_bBorders = 1;
    int m_bSpineArtistTitle = 1;
    int m_bChangeBothSpines = 1;
    int m_bChangeAllColumns = 0;
    int m_bBackPictureSpines = 1;
    int m_bBackTextAndPicture = 1;
    int m_bFrontTextAndPicture = 1;
    int m_bLabelTextAndPicture = 1;
    int m_bBackPicture = 0;
    int m_bFrontPicture = 0;
    int m_bLabelPicture = 0;
    wxString m_strBackPictureFile;
    wxString m_strFrontPictureFile;
    wxString m_strLabelPictureFile;
    int m_nBackListVAlign = kAlignTop;
    CCoverTextStyle m_LeftSpineStyle;
    CCoverTextStyle m_RightSpineStyle;
    std::vector<CCoverColumn> m_Columns;
    std::vector<CCoverTextBox> m_FrontTextBoxes;
    std::vector<CCoverTextBox> m_BackTextBoxes;
    std::vector<CCoverTextBox> m_LabelTextBoxes;
    CCoverTextStyle m_FrontArtistStyle;
    CCoverTextStyle m_FrontTitleStyle;
    int m_bFrontShowArtist = 1;
    int m_bFrontShowTitle = 1;
    COLORREF m_crLeftSpineFrame = kCoverBlack;
    COLORREF m_crRightSpineFrame = kCoverBlack;
    COLORREF m_crLeftSpineBackground = kCoverWhite;
    COLORREF m_crRightSpineBackground = kCoverWhite;
    COLORREF m_crBackBackground = kCoverWhite;
    COLORREF m_crBackFrame = kCoverBlack;
    COLORREF m_crFrontBackground = kCoverWhite;
    COLORREF m_crFrontFrame = kCoverBlack;
    COLORREF m_crLabelBackground = kCoverWhite;
    COLORREF m_crLabelFrame = kCoverBlack;
    // Free positions of the front texts, whole millimetres.
    int m_nTitleY = 0;
    int m_nArtistY = 0;
    int m_nTitleX = 0;
    int m_nArtistX = 0;
    int m_nFrontX = 360;
    int m_nFrontY = 1280;
    int m_nBackX = 360;
    int m_nBackY = 100;
    int m_nLabelX = 460;
    int m_nLabelY = 100;
    int m_nTemplateIndex = 0;
    int m_nBrandIndex = 0;
    int m_bUserDefined = 1;
    int m_bLeftSpineArtistTitle = 1;
    int m_bRightSpineArtistTitle = 1;
    int m_bLeftSpineEditedLast = 0;
    int m_bRightSpineEditedLast = 0;

    // The five columns and two label boxes of a new layout.
    static std::vector<CCoverColumn> DefaultColumns();
    static std::vector<CCoverTextBox> DefaultLabelBoxes();

private:
    static void Toggle(int& flag) { flag = flag ? 0 : 1; }

    void WriteBody(CCoverArchiveOut& ar) const;
    void ReadBody(CCoverArchiveIn& ar);

    wxString m_strLastError;
};

#pragma once

// The cover editor's window: a top-level frame with its menu, toolbar,
// status bar and the layout view. It owns the layout it edits, the picture
// holders of front, back and label, and its own copy of the CD record it was
// bound to, so that it never reads a record or catalog its opener has freed.
// The program opens it with the constructor, BindDBToLayout, LoadFrame and
// Show (OpenCoverEditor does all four); the frame lives until it is closed.

#include "CoverLayout.h"
#include "CoverPicture.h"
#include "meldb/CD.h"

#include <wx/cmndata.h>
#include <wx/frame.h>

#include <array>

class CDataBase;
class CJackoraView;

class CJackoraFrame : public wxFrame
{
public:
    // The layout with its defaults; no window yet.
    CJackoraFrame();
    ~CJackoraFrame() override;

    bool Show(bool show = true) override;

    // Binds the layout to a copy of the CD and to the catalog's captions of
    // the track user fields, sets the three default columns for a CD that is
    // no sampler, loads "default.cly" or "sampler.cly" from the data folder
    // when asked, reads the label-sheet templates and puts the CD's texts on
    // the front. May be called before the frame has a window.
    void BindDBToLayout(CCD* cd, CDataBase* db, bool loadDefault);
    // Makes the window with its bars and view; false when that failed.
    bool LoadFrame();

    // The whole way the program opens an editor; null (with the failure
    // told) when no window could be made.
    static CJackoraFrame* OpenCoverEditor(CCD* cd, CDataBase* db);

    // The folder part of a path with its separator ("" without one), and the
    // file-name part.
    static wxString GetPurePathName(const wxString& path);
    static wxString GetPureFileName(const wxString& path);

    // A frame's rectangle (decorations included) kept whole on a display's
    // work area: shrunk to it where larger, moved onto it where it reaches
    // out; a frame that lies on it stays where it is.
    static wxRect FitOnWorkArea(const wxRect& frame, const wxRect& workArea);

    // Where default.cly, sampler.cly and coverfmt.def are read: the program
    // file's folder, unless a test names another (which also forgets the
    // last folder used). The program's folder is never written to.
    static void SetDataFolder(const wxString& folder);
    static wxString GetDataFolder();
    // The folder of the layouts a user saves, $XDG_DATA_HOME/melvora/covers/
    // (made when missing); a default layout saved there replaces the
    // program's.
    static wxString GetUserLayoutFolder();

    CCoverLayout& GetLayout() { return m_Layout; }
    CJackoraView* GetView() const { return m_pView; }
    const CCD& GetCD() const { return m_CD; }
    bool IsModified() const { return m_bModified; }
    void SetModified(bool modified = true) { m_bModified = modified; }

    // The commands, callable as the menu calls them.
    void RunCommand(int id);
    // Saves to the layout's path, asking for one when it has none; true when
    // written.
    bool SaveLayout(bool askForName);
    // Asks what becomes of unsaved changes (saved on Ja); false when the
    // user keeps them (Abbrechen, or the save failed).
    bool ConfirmDiscard();

private:
    void CreateMenus();
    bool CreateBars();
    void UpdateMenuMarks();
    // Keeps the whole frame on the work area of its display.
    void PlaceOnWorkArea();
    void RedrawAll();
    void ShowError(unsigned id, const wxString& reason);
    // The default layout of the CD's kind: the user's copy when there is
    // one, else the program's.
    wxString DefaultLayoutFile() const;
    // Where the file dialogs open: the last folder used, else the user's.
    static wxString LayoutDialogFolder();
    static void RememberLayoutFolder(const wxString& path);

    void OnCommand(wxCommandEvent& event);
    void OnToolbarButton(int id);
    void OnFileNew();
    void OnFileOpen();
    void OnFilePrint();
    void OnFilePrintPreview();
    void OnFilePrintSetup();
    void MySetRadio(wxUpdateUIEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnIdle(wxIdleEvent& event);

    CCoverLayout m_Layout;
    CCoverPicture m_FrontPicture;
    CCoverPicture m_BackPicture;
    CCoverPicture m_LabelPicture;
    CCD m_CD;
    std::array<wxString, 5> m_TrackFieldCaptions;
    CJackoraView* m_pView = nullptr;
    wxToolBar* m_pToolBar = nullptr;
    wxStatusBar* m_pStatusBar = nullptr;
    bool m_bModified = false;
    int m_nIndicators = -1;
    bool m_bPlacedShown = false;
};

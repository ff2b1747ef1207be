#pragma once

// The CD data editor: a sheet with the pages CD, CD-Set and Lieder that
// edits one CD record in memory. The pages write into the caller's record
// on OK; Cancel gives it back exactly as it was. The sheet never stores the
// record in the catalog: the caller decides.
//
//     CCDDataSheet sheet(161, parent, 0, false);
//     if (sheet.EditCD(&cd, &db, 0) == wxID_OK)
//         cd.Write();

#include "CD.h"

#include <wx/propdlg.h>

class CCDDataDlg;
class CCDSetDataDlg;
class CDataBase;
class CTitleDataPage;
class wxBookCtrlEvent;

class CCDDataSheet : public wxPropertySheetDialog
{
public:
    CCDDataSheet(unsigned captionId, wxWindow* parent, int firstPage = 0, bool readOnly = false);
    // Two steps, for a sheet that lives as long as its owner and is run
    // again for each command: construct, then Construct once.
    explicit CCDDataSheet(bool readOnly);
    void Construct(unsigned captionId, wxWindow* parent, int firstPage = 0);
    ~CCDDataSheet() override;

    // Loads the CD and runs the sheet; wxID_OK or wxID_CANCEL. The caller may
    // set the Tracks page's current track before.
    int EditCD(CCD* cd, CDataBase* db, int firstPage = 0);
    // Loads another CD without running the sheet; with refresh the pages
    // show it at once.
    void SetCD(CCD* cd, bool refresh);
    // Makes the Tracks page active on that track (0-based).
    void ShowTrack(int index);
    // Shows the pages inside a window of the caller (the catalog view) in
    // place of a dialog: the page control becomes a child of parent, and
    // SetCD and ShowTrack show what the caller selects. The sheet object must
    // be destroyed before that parent; it takes its pages along. Returns true.
    bool CreateEmbedded(CCD* cd, CDataBase* db, wxWindow* parent);
    // The width the embedded pages will take in parent, known before they
    // are built: at least their best width (so their place can be kept).
    static int ExpectedEmbeddedWidth(const wxWindow* parent);

    void SetDataBase(CDataBase* db) { m_pDataBase = db; }
    CDataBase* GetDataBase() const { return m_pDataBase; }

    // Called at the end of each page's initialisation: on a read-only sheet
    // edits become read-only and every other control but labels is disabled.
    void ApplyReadOnly(wxWindow* page) const;

    // Goes to a page as a click on its tab would: the page left checks its
    // values first; false (and no change) when it refuses.
    bool ActivatePage(int page);
    // What OK does: every page checks and writes its values into the CD;
    // false, with the refusing page shown, when one of them refuses.
    bool Confirm();

    bool IsReadOnly() const { return m_bReadOnly; }
    // The CD has no identity row: it is not linked to a disc, so track
    // lengths are typed by hand.
    bool HasNoIdentity() const { return m_bNoIdentity; }
    bool IsNewCD() const { return m_bNewCD; }
    CCD* GetCD() const { return m_pCD; }

    CCDDataDlg* GetCDPage() const { return m_pCDPage; }
    CCDSetDataDlg* GetCDSetPage() const { return m_pCDSetPage; }
    CTitleDataPage* GetTracksPage() const { return m_pTracksPage; }

private:
    void LoadCD(CCD* cd);
    void InitPages();
    bool LeavePage(int page);
    void EnterPage(int page);
    void OnPageChanging(wxBookCtrlEvent& event);
    void OnPageChanged(wxBookCtrlEvent& event);
    void OnOK(wxCommandEvent& event);

    CCD m_BackupCD;
    CCD* m_pCD = nullptr;
    CCDDataDlg* m_pCDPage = nullptr;
    CCDSetDataDlg* m_pCDSetPage = nullptr;
    CTitleDataPage* m_pTracksPage = nullptr;
    bool m_bReadOnly;
    bool m_bNoIdentity = true;
    bool m_bNewCD = false;
    CDataBase* m_pDataBase = nullptr;
    unsigned m_nCaption = 161;
    bool m_bPagesReady = false;
    bool m_bEmbedded = false;
};

#pragma once

// The options dialog: eight pages that edit the settings. The pages the user
// opened write their values only on OK; a cancelled sheet leaves the settings
// exactly as they were (what the CD-archive page changes in the archive client
// stays changed, as the client keeps it at once).

#include "Config.h"
#include "shell/options/OptionsPage.h"

#include <wx/bookctrl.h>
#include <wx/propdlg.h>

#include <vector>

class COptionsSheet : public wxPropertySheetDialog
{
public:
    // The pages in their order; the index is the first page to show.
    enum EPage
    {
        kCDPlayerPage = 0,
        kDatabasePage,
        kCDArchivePage,
        kMiscPage,
        kColorsPage,
        kSymbolPage,
        kPlugInsPage,
        kSoundsPage,
        kPageCount
    };

    COptionsSheet(const wxString& caption, wxWindow* parent, int firstPage, const SOptionsHost& host);

    // Runs the sheet; wxID_OK after the opened pages stored their values,
    // wxID_CANCEL with the settings as before.
    int ShowModal() override;

    COptionsPage* GetOptionsPage(int index) const;
    bool WasOpened(int index) const;

private:
    void OnPageChanged(wxBookCtrlEvent& event);
    void MarkOpened(int index);

    SOptionsHost m_host;
    // The settings as the sheet found them.
    CConfig m_copy;
    std::vector<COptionsPage*> m_pages;
    std::vector<bool> m_opened;
};

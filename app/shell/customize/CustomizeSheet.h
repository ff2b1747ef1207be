#pragma once

// The customize dialog "Anpassen": keyboard shortcuts, sounds of the player
// events, user tools and the track fields of the main window. The sound and
// tool pages change the settings as the user types; the track fields and the
// shortcuts are taken on OK.

#include "shell/customize/CustomizeHost.h"

#include <wx/propdlg.h>

class CCustomShortCutsPage;
class CCustomSound;
class CCustomTools;
class CCustomTrackInfos;

class CCustomizeSheet : public wxPropertySheetDialog
{
public:
    // The callers' page numbers (the first two were toolbar pages, which
    // this program's toolbars do without; they open the first page).
    enum EPage
    {
        kShortCutsPage = 2,
        kSoundPage = 3,
        kToolsPage = 4,
        kTrackInfosPage = 5,
    };

    CCustomizeSheet(wxWindow* parent, int firstPage, const SCustomizeHost& host);

    // Runs the sheet; on OK the track fields and the shortcuts are taken.
    int ShowModal() override;

    CCustomShortCutsPage* GetShortCutsPage() const { return m_pShortCuts; }
    CCustomSound* GetSoundPage() const { return m_pSound; }
    CCustomTools* GetToolsPage() const { return m_pTools; }
    CCustomTrackInfos* GetTrackInfosPage() const { return m_pTrackInfos; }

private:
    CCustomShortCutsPage* m_pShortCuts = nullptr;
    CCustomSound* m_pSound = nullptr;
    CCustomTools* m_pTools = nullptr;
    CCustomTrackInfos* m_pTrackInfos = nullptr;
};

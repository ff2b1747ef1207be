#pragma once

// The customize page "Anzeige": which track fields the main window's grid
// shows, and in which order, for a CD and for a virtual CD. The shown kind's
// list is stored on the sheet's OK ("Standard" stores at once).

#include "shell/customize/CustomTrackInfosModel.h"
#include "shell/customize/CustomizeHost.h"

#include <wx/panel.h>

class wxChoice;
class wxListBox;

class CCustomTrackInfos : public wxPanel
{
public:
    enum
    {
        kKind = 1404,
        kAvailable = 1032,
        kShown = 1066,
        kAdd = 1002,
        kRemove = 1124,
        kUp = 1153,
        kDown = 1154,
        kStandard = 1163,
    };

    CCustomTrackInfos(wxWindow* parent, const SCustomizeHost& host);

    // The sheet's OK: the shown kind's list is rebuilt from the shown fields.
    void OnSheetOk() { m_model.Store(); }

    const CCustomTrackInfosModel& GetModel() const { return m_model; }

private:
    void Fill();
    void OnAdd();
    void OnRemove();
    void OnMove(bool up);
    void OnStandard();
    void UpdateButtons();

    CCustomTrackInfosModel m_model;
    wxChoice* m_pKind = nullptr;
    wxListBox* m_pAvailable = nullptr;
    wxListBox* m_pShown = nullptr;
};

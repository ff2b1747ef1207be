#pragma once

// The customize page "Akustik": a sound file for each player event, chosen,
// tried and stopped here. The settings take each change at once.

#include "shell/customize/CustomSoundModel.h"
#include "shell/customize/CustomizeHost.h"

#include <wx/panel.h>
#include <wx/treebase.h>

class wxTextCtrl;
class wxTreeCtrl;

class CCustomSound : public wxPanel
{
public:
    enum
    {
        kEvents = 1063,
        kFile = 1064,
        kBrowse = 1144,
        kTest = 1065,
        kStop = 1004,
    };

    CCustomSound(wxWindow* parent, const SCustomizeHost& host);

    // The tree item of an event.
    wxTreeItemId ItemOf(int event) const;
    int SelectedEvent() const;

private:
    void OnSelectionChanged();
    void OnFileEdited();
    void OnBrowse();
    void UpdateControls();

    CCustomSoundModel m_model;
    wxTreeCtrl* m_pEvents = nullptr;
    wxTextCtrl* m_pFile = nullptr;
};

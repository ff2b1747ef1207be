#pragma once

// The customize page "Tools": the user tools of the Extras menu with their
// menu texts, command lines and start folders. The settings take each
// change at once.

#include "shell/customize/CustomToolsModel.h"
#include "shell/customize/CustomizeHost.h"

#include <wx/panel.h>

class wxListBox;
class wxTextCtrl;

class CCustomTools : public wxPanel
{
public:
    enum
    {
        kList = 1091,
        kNew = 1088,
        kDelete = 1003,
        kUp = 1094,
        kDown = 1095,
        kMenuText = 1000,
        kCommand = 1090,
        kInitDir = 1068,
    };

    CCustomTools(wxWindow* parent, const SCustomizeHost& host);

private:
    void OnSelectionChanged();
    void OnMenuTextEdited();
    void OnNew();
    void OnDelete();
    void OnMove(bool up);
    void ShowTool(int index);
    void UpdateControls();

    CCustomToolsModel m_model;
    wxListBox* m_pList = nullptr;
    wxTextCtrl* m_pMenuText = nullptr;
    wxTextCtrl* m_pCommand = nullptr;
    wxTextCtrl* m_pInitDir = nullptr;
};

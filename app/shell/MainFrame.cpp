#include "shell/MainFrame.h"

CMainFrame::CMainFrame(const wxString& title)
    : wxFrame(nullptr, wxID_ANY, title, wxDefaultPosition, wxSize(800, 600))
{
}

#include "shell/MelvoraApp.h"

#include "res/StringTable.h"
#include "shell/MainFrame.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/stdpaths.h>

bool CMelvoraApp::OnInit()
{
    m_german = CStringTable::IsGermanLocale();
    m_programDirectory = FindProgramDirectory();
    SetAppServices(this);
    wxInitAllImageHandlers();
    m_Config.ReadRegistry(0);

    auto* frame = new CMainFrame(GetAppTitle());
    SetTopWindow(frame);
    frame->Show();
    return true;
}

int CMelvoraApp::OnExit()
{
    m_Config.WriteRegistry();
    SetAppServices(nullptr);
    return wxApp::OnExit();
}

wxString CMelvoraApp::LoadString(unsigned id) const
{
    return CStringTable::Get(id, m_german);
}

wxString CMelvoraApp::GetAppTitle() const
{
    return LoadString(128);
}

wxString CMelvoraApp::FindProgramDirectory()
{
    wxString directory = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
    if (!directory.EndsWith("/"))
        directory += "/";
    return directory;
}

/*
 * Returns the program's folder under the user data folder, first making it and any missing parents
 * with mode 0700.
 */
#include "xdg/UserData.h"

#include "xdg/CatalogFileType.h"

#include <wx/filename.h>

namespace xdg
{
wxString ProgramDataFolder()
{
    const wxString folder = UserDataHome() + "/melvora/";
    if (!wxFileName::DirExists(folder))
        wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
    return folder;
}
} // namespace xdg

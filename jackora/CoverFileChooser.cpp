/*
 * Picks a file through wx's file dialog, turning the cover editor's filter and initial path into
 * the dialog's form and completing a saved name with the default extension.
 */
#include "CoverFileChooser.h"
#include "Misc.h"

#include <wx/filedlg.h>
#include <wx/filename.h>

wxString GetCoverPureFileName(const wxString& path)
{
    // "C:\cd\a.cly" gives "a.cly"; "C:\cd\" gives an empty name.
    size_t cut = path.find_last_of("\\/:");
    return cut == wxString::npos ? path : path.Mid(cut + 1);
}

wxString ToWxFileFilter(const wxString& filter)
{
    wxString result = filter;
    // Trailing bars are dropped, so "Bilder|*.bmp; *.jpg||" becomes "Bilder|*.bmp;*.jpg".
    while (result.EndsWith("|"))
        result.RemoveLast();
    // Patterns are separated by ';' alone.
    result.Replace("; ", ";");
    result.Replace(" ;", ";");
    return result;
}

wxString ChooseCoverFile(bool open, const wxString& defaultExtension, const wxString& initialPath,
                         const wxString& filter, wxWindow* owner, const wxString& startFolder)
{
    wxString initial = GetCoverPureFileName(initialPath).empty() ? wxString() : initialPath;
    wxString folder = startFolder;
    wxString name = initial;
    // Only slashes and backslashes split folder from name here; a path with neither keeps the
    // start folder and uses the whole path as the name.
    size_t cut = initial.find_last_of("\\/");
    if (cut != wxString::npos)
    {
        folder = initial.Left(cut);
        name = initial.Mid(cut + 1);
    }
    long style = open ? wxFD_OPEN : (wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    wxFileDialog dialog(owner, CMisc::DefaultFileDialogTitle(style), folder, name, ToWxFileFilter(filter), style);
    if (dialog.ShowModal() != wxID_OK)
        return wxString();
    // GTK's save form tells its path only through its name and folder until
    // it has been shown.
    wxString path = dialog.GetPath();
    if (path.empty() && !dialog.GetFilename().empty())
        path = wxFileName(dialog.GetDirectory(), dialog.GetFilename()).GetFullPath();
    if (path.empty())
        return wxString();
    wxString extension = defaultExtension.StartsWith(".") ? defaultExtension.Mid(1) : defaultExtension;
    // Saving "cover" with "cly" or ".cly" gives "cover.cly"; a name with any dot is kept as
    // chosen.
    if (!open && !extension.empty() && GetCoverPureFileName(path).Find('.') == wxNOT_FOUND)
        path += "." + extension;
    return path;
}

#include "player/VirtualCDCommands.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <algorithm>

std::vector<int> CVirtualCDCommands::PlanMoves(std::vector<bool> selected, int delta)
{
    std::vector<int> moves;
    const int count = static_cast<int>(selected.size());
    if (delta != -1 && delta != 1)
        return moves;
    // Up walks from the top, down from the bottom, so that the row in front
    // has already moved when its follower is looked at.
    const int first = delta < 0 ? 1 : count - 2;
    const int last = delta < 0 ? count : -1;
    for (int row = first; row != last; row -= delta)
    {
        const auto here = static_cast<size_t>(row);
        const auto target = static_cast<size_t>(row + delta);
        if (!selected[here] || selected[target])
            continue;
        moves.push_back(row);
        selected[here] = false;
        selected[target] = true;
    }
    return moves;
}

CVirtualCDCommands::SDeletePlan CVirtualCDCommands::PlanDeletes(const std::vector<bool>& selected, bool playing,
                                                                int currentTrack)
{
    SDeletePlan plan;
    plan.currentTrack = currentTrack;
    for (int row = static_cast<int>(selected.size()) - 1; row >= 0; --row)
    {
        if (!selected[static_cast<size_t>(row)] || (playing && row == currentTrack))
            continue;
        plan.rows.push_back(row);
        if (row < currentTrack)
            --plan.currentTrack;
    }
    return plan;
}

namespace
{
enum class EWalk
{
    Done,
    Nothing, // the folder could not be read or holds nothing
    Stopped,
};

EWalk Walk(const wxString& folder, bool recurse, const std::function<bool(const wxString& path)>& visit)
{
    // A folder named with or without its final separator is the same search.
    const wxString base = wxFileName::DirName(folder).GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
    wxLogNull quiet; // an unreadable folder is reported by the result
    wxDir dir;
    if (!wxDirExists(base) || !dir.Open(base))
        return EWalk::Nothing;
    std::vector<wxString> names;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxString(), wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN); more;
         more = dir.GetNext(&name))
        names.push_back(name);
    if (names.empty())
        return EWalk::Nothing;
    // Name order, as the user sees the folder.
    std::sort(names.begin(), names.end(), [](const wxString& a, const wxString& b) { return a.CmpNoCase(b) < 0; });
    for (const wxString& entry : names)
    {
        const wxString path = base + entry;
        if (wxDirExists(path))
        {
            if (recurse && !wxFileName::Exists(path, wxFILE_EXISTS_SYMLINK) &&
                Walk(path, true, visit) == EWalk::Stopped)
                return EWalk::Stopped;
        }
        else if (!visit(path))
            return EWalk::Stopped;
    }
    return EWalk::Done;
}
} // namespace

bool CVirtualCDCommands::WalkSoundFolder(const wxString& folder, bool recurse,
                                         const std::function<bool(const wxString& path)>& visit)
{
    return Walk(folder, recurse, visit) == EWalk::Done;
}

wxString CVirtualCDCommands::MissingFilesText(const wxArrayString& files, size_t shown)
{
    wxString text;
    for (size_t i = 0; i < files.size() && i < shown; ++i)
        text += files[i] + "\n";
    if (files.size() > shown)
        text += wxString::Format("... (+%d)\n", static_cast<int>(files.size() - shown));
    return text;
}

#pragma once

// The rules of the virtual-CD commands that need no window: which rows a
// move or a delete touches and in what order, and the walk through a folder
// of sound files. The main view carries them out on its CD object and grid.

#include <wx/arrstr.h>
#include <wx/string.h>

#include <functional>
#include <vector>

class CVirtualCDCommands
{
public:
    // The rows a move by delta (-1 up, +1 down) swaps with their neighbour,
    // in the order to swap them. A block of selected rows moves together;
    // a block at the edge stays, and no row passes a selected neighbour
    // that stays, so the selected rows keep their order.
    static std::vector<int> PlanMoves(std::vector<bool> selected, int delta);

    struct SDeletePlan
    {
        std::vector<int> rows; // from the last to the first
        int currentTrack = 0;  // the playing track's new index
    };
    // The selected rows to remove; the playing track stays, and the current
    // track index keeps pointing at the same track.
    static SDeletePlan PlanDeletes(const std::vector<bool>& selected, bool playing, int currentTrack);

    // Calls visit for every file of a folder, in name order, and with
    // recurse for the files of its subfolders where they stand. Links to
    // folders are not followed, so a link loop cannot trap the walk. visit
    // returns false to stop; the result is false when the folder could not
    // be read or the walk was stopped.
    static bool WalkSoundFolder(const wxString& folder, bool recurse,
                                const std::function<bool(const wxString& path)>& visit);

    // The files of a list that were not found, one a line, at most shown of
    // them and then how many more, so that a message box holds them.
    static wxString MissingFilesText(const wxArrayString& files, size_t shown);
};

#pragma once

// Choosing among several entries an archive offers for one disc. The rule
// (which match is taken, and when the user is asked) knows no window; the
// dialog only shows the choices.

#include "ArchiveDisc.h"

#include <wx/arrstr.h>
#include <wx/choicdlg.h>

#include <functional>
#include <vector>

// One text per match: "artist / title (category)".
wxArrayString ArchiveMatchChoices(const std::vector<SArchiveMatch>& matches);

// Asks the user for one of several matches: its index, or -1 when none was chosen.
using ArchiveMatchChooser = std::function<int(const std::vector<SArchiveMatch>&)>;

// The match to take: the only one; among several the one the chooser picks
// (never the first one on its own); -1 without matches, without a chooser for
// several, or when the chooser picks none or a wrong index.
int SelectArchiveMatch(const std::vector<SArchiveMatch>& matches, const ArchiveMatchChooser& chooser);

class CCDArchiveMatchDlg : public wxSingleChoiceDialog
{
public:
    CCDArchiveMatchDlg(wxWindow* parent, const wxString& archive, const std::vector<SArchiveMatch>& matches);
};

// The chooser that asks with CCDArchiveMatchDlg.
ArchiveMatchChooser DialogMatchChooser(wxWindow* parent, const wxString& archive);

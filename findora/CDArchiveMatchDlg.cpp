#include "CDArchiveMatchDlg.h"

#include "MessageBoxes.h"

namespace
{
constexpr int kChooseMatchPrompt = 47002;
}

wxArrayString ArchiveMatchChoices(const std::vector<SArchiveMatch>& matches)
{
    wxArrayString choices;
    for (const SArchiveMatch& match : matches)
        choices.Add(match.category.empty() ? match.title : match.title + " (" + match.category + ")");
    return choices;
}

int SelectArchiveMatch(const std::vector<SArchiveMatch>& matches, const ArchiveMatchChooser& chooser)
{
    if (matches.empty())
        return -1;
    if (matches.size() == 1)
        return 0;
    if (!chooser)
        return -1;
    int chosen = chooser(matches);
    return chosen >= 0 && chosen < static_cast<int>(matches.size()) ? chosen : -1;
}

CCDArchiveMatchDlg::CCDArchiveMatchDlg(wxWindow* parent, const wxString& archive,
                                       const std::vector<SArchiveMatch>& matches)
    : wxSingleChoiceDialog(parent, wxString::Format(get_string(kChooseMatchPrompt), archive), "CD-Archiv",
                           ArchiveMatchChoices(matches))
{
}

ArchiveMatchChooser DialogMatchChooser(wxWindow* parent, const wxString& archive)
{
    return [parent, archive](const std::vector<SArchiveMatch>& matches)
    {
        CCDArchiveMatchDlg dialog(parent, archive, matches);
        return dialog.ShowModal() == wxID_OK ? dialog.GetSelection() : -1;
    };
}

/*
 * Turns an archive's list of matches for one disc into a single index. SelectArchiveMatch applies
 * the rule, and a chooser callback, such as the one DialogMatchChooser builds, asks the user when
 * there are several. The dialog chooser works from any thread: on the GUI thread it shows the
 * dialog directly; elsewhere it posts the dialog to the GUI thread and blocks on a future until
 * the answer comes.
 */
#include "CDArchiveMatchDlg.h"

#include "MessageBoxes.h"

#include <wx/app.h>
#include <wx/thread.h>

#include <future>
#include <memory>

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
    // An index out of range, such as 3 for three matches, counts as no choice.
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
        auto ask = [archive, matches](wxWindow* owner)
        {
            CCDArchiveMatchDlg dialog(owner, archive, matches);
            return dialog.ShowModal() == wxID_OK ? dialog.GetSelection() : -1;
        };
        if (wxIsMainThread())
            return ask(parent);
        // A search on a worker thread waits while the GUI thread asks.
        if (!wxTheApp)
            return -1;
        auto answer = std::make_shared<std::promise<int>>();
        std::future<int> chosen = answer->get_future();
        // The posted lambda holds its own copy of the shared promise, so the promise outlives this
        // frame. The dialog there is owned by the main window, not by the parent captured above.
        wxTheApp->CallAfter([=] { answer->set_value(ask(melmisc_detail::MainWindow())); });
        try
        {
            return chosen.get();
        }
        catch (const std::future_error&)
        {
            return -1; // the program ended before anyone chose
        }
    };
}

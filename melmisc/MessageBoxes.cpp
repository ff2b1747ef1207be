/*
 * Shows message boxes and fetches string-table texts through the application's IAppServices.
 * ShowBox cuts the text to a limit and, from a worker thread, queues the box to the GUI thread and
 * waits for its answer. ShowOnGuiThread picks the owner with BoxOwner, which moves a box onto the
 * innermost running modal dialog, and adds break chances with BreakLongWords. MainWindow and
 * DefaultOwner supply owners; the status-bar helpers write to the main frame.
 */
#include "MessageBoxes.h"

#include "AppServices.h"
#include "PaintNow.h"

#include <pango/pango.h>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/thread.h>

#include <future>
#include <vector>

namespace
{
constexpr int kHelpPromptId = 57345;
constexpr int kOutOfMemoryId = 12;

// The modal dialog shown last (the innermost of nested ones) and its place
// among the top-level windows; null when none runs.
wxDialog* InnermostModalDialog(size_t* place)
{
    wxDialog* found = nullptr;
    size_t index = 0;
    // The last modal match in the list is kept, and place is written only on a match.
    for (wxWindow* window : wxTopLevelWindows)
    {
        auto* dialog = dynamic_cast<wxDialog*>(window);
        if (dialog && dialog->IsModal() && dialog->IsShown())
        {
            found = dialog;
            *place = index;
        }
        ++index;
    }
    return found;
}

wxWindow* BoxOwner(wxWindow* owner)
{
    size_t modalPlace = 0;
    wxDialog* modal = InnermostModalDialog(&modalPlace);
    if (!modal)
        return owner;
    // A window opened after the dialog (the dialog itself, or one it opened)
    // stands above it already.
    wxWindow* top = owner ? wxGetTopLevelParent(owner) : nullptr;
    // A null owner, or one whose top-level window is not in the list, counts as behind the dialog
    // and yields the dialog.
    const int topPlace = top ? wxTopLevelWindows.IndexOf(top) : wxNOT_FOUND;
    if (topPlace != wxNOT_FOUND && static_cast<size_t>(topPlace) >= modalPlace)
        return owner;
    return modal;
}

int ShowOnGuiThread(wxWindow* owner, const wxString& text, const wxString& title, long style)
{
    wxMessageDialog dialog(BoxOwner(owner), BreakLongWords(text), title, style);
    return dialog.ShowModal();
}
} // namespace

wxString BreakLongWords(const wxString& text, std::size_t maxRun)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    const size_t length = text.length();
    // Pango writes one attribute per character plus one for the end of the text, hence length + 1.
    std::vector<PangoLogAttr> attrs(length + 1);
    pango_get_log_attrs(utf8.data(), static_cast<int>(utf8.length()), -1, pango_language_get_default(), attrs.data(),
                        static_cast<int>(attrs.size()));
    wxString broken;
    std::size_t run = 0;
    for (size_t i = 0; i < length; ++i)
    {
        // run counts whole visible characters since the last space or line-break chance; once it
        // reaches maxRun, a zero-width space goes before the next one. A text starting with a
        // 100-letter word gets one before its 41st and 81st letter when maxRun is 40.
        if (attrs[i].is_line_break || attrs[i].is_white)
            run = 0;
        else if (attrs[i].is_cursor_position && run >= maxRun)
        {
            broken += wxUniChar(0x200B);
            run = 0;
        }
        if (attrs[i].is_cursor_position)
            ++run;
        broken += text[i];
    }
    return broken;
}

wxString get_string(int id)
{
    IAppServices* services = GetAppServices();
    if (!services || id < 0)
        return wxString();
    return services->LoadString(static_cast<unsigned>(id));
}

namespace melmisc_detail
{

int ShowBox(wxWindow* owner, const wxString& text, const wxString& title, long style, std::size_t limit)
{
    // Cut before any thread hand-off, so both paths show the same at most limit characters.
    wxString shown = text.length() > limit ? text.Left(limit) : text;
    if (wxIsMainThread())
        return ShowOnGuiThread(owner, shown, title, style);
    // A worker waits for the answer while the GUI thread shows the box.
    if (!wxTheApp)
        return wxID_CANCEL;
    // The shared_ptr lets the queued call own the promise; owner is not passed along, and
    // DefaultOwner is asked on the GUI thread instead.
    auto answer = std::make_shared<std::promise<int>>();
    std::future<int> result = answer->get_future();
    wxTheApp->CallAfter([=] { answer->set_value(ShowOnGuiThread(DefaultOwner(), shown, title, style)); });
    // get throws when the promise is destroyed without a value, that is, when the queued call
    // never ran.
    try
    {
        return result.get();
    }
    catch (const std::future_error&)
    {
        // The program ended before the box came up: nobody answered.
        return wxID_CANCEL;
    }
}

wxWindow* MainWindow()
{
    if (IAppServices* services = GetAppServices())
    {
        if (wxWindow* window = services->GetMainWindow())
            return window;
    }
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

wxWindow* DefaultOwner()
{
    // A worker's box is owned on the GUI thread, which asks again.
    if (!wxIsMainThread())
        return MainWindow();
    wxWindow* focused = wxWindow::FindFocus();
    wxWindow* top = focused ? wxGetTopLevelParent(focused) : nullptr;
    // A hidden or missing focus window falls back to the main window.
    return top && top->IsShown() ? top : MainWindow();
}

wxString AppTitle()
{
    IAppServices* services = GetAppServices();
    return services ? services->GetAppTitle() : wxString();
}

bool DebugMessagesOn()
{
    IAppServices* services = GetAppServices();
    return services && services->GetDebugLevel() != 0;
}

} // namespace melmisc_detail

void NoMemoryMessage()
{
    // With no owner, BoxOwner puts the box on a running modal dialog or leaves it without parent.
    melmisc_detail::ShowBox(nullptr, get_string(kOutOfMemoryId), get_string(1), wxOK | wxICON_ERROR,
                            kMessageBoxTextLimit);
}

void SetStatusText(const wxString& text)
{
    auto* frame = dynamic_cast<wxFrame*>(melmisc_detail::MainWindow());
    wxStatusBar* bar = frame ? frame->GetStatusBar() : nullptr;
    // Nothing happens when the main window is not a wxFrame or has no status bar.
    if (!bar)
        return;
    bar->SetStatusText(text, 0);
    PaintNow(bar);
}

void SetStatusText()
{
    SetStatusText(get_string(kHelpPromptId));
}

#pragma once

// The program's common way to fetch a text of the string table and to tell the
// user something in a message box. Texts come from the application's string
// table (IAppServices::LoadString). Formatting is printf-style; a text given
// without arguments is shown as it stands, so outside text (a path, a server's
// answer) never acts as a format.

#include <wx/string.h>

class wxWindow;

// The text of a string-table id; empty when the table has no such id.
wxString get_string(int id);

// The longest text a box shows (the rest is cut), and the longest debug text.
inline constexpr std::size_t kMessageBoxTextLimit = 511;
inline constexpr std::size_t kDebugMessageTextLimit = 255;

// The text with a break chance (a zero-width space) in each run of more
// than maxRun characters without one, put only where the eye sees a new
// character: a box can then wrap a long word (a path, a title without
// spaces) instead of growing wider than the screen.
wxString BreakLongWords(const wxString& text, std::size_t maxRun = 40);

namespace melmisc_detail
{
template <typename... Args> wxString FormatText(const wxString& format, const Args&... args)
{
    if constexpr (sizeof...(Args) == 0)
        return format;
    else
        return wxString::Format(format, args...);
}

// The boxes themselves: modal, on the GUI thread (a call from another thread
// is handed to the GUI thread). Style is wx's: wxOK, wxYES_NO, wxCANCEL, icons.
// While a modal dialog runs, a box owned by a window behind it (the main
// window of the helpers without owner) sits on that dialog instead, so that
// the window manager does not raise the owner over the dialog with it.
int ShowBox(wxWindow* owner, const wxString& text, const wxString& title, long style, std::size_t limit);
wxWindow* MainWindow();
// The window a box without a named owner sits on: the program's window that
// has the focus (where the user acted), else the main window.
wxWindow* DefaultOwner();
wxString AppTitle();
bool DebugMessagesOn();
} // namespace melmisc_detail

// Formats string id and shows it with the application's title and the buttons
// and icon of style; returns the button pressed: wxID_YES, wxID_NO, wxID_OK,
// wxID_CANCEL.
template <typename... Args> int MessageResBox(unsigned id, long style, const Args&... args)
{
    using namespace melmisc_detail;
    return ShowBox(DefaultOwner(), FormatText(get_string(static_cast<int>(id)), args...), AppTitle(), style,
                   kMessageBoxTextLimit);
}

// Error box titled with string 1, stop icon, OK; owned by owner or, when it is
// null, the default owner.
template <typename... Args> void ErrorResBox(wxWindow* owner, unsigned id, const Args&... args)
{
    using namespace melmisc_detail;
    ShowBox(owner ? owner : DefaultOwner(), FormatText(get_string(static_cast<int>(id)), args...), get_string(1),
            wxOK | wxICON_ERROR, kMessageBoxTextLimit);
}

// Warning box titled with string 2, stop icon.
template <typename... Args> void WarningResBox(unsigned id, const Args&... args)
{
    using namespace melmisc_detail;
    ShowBox(DefaultOwner(), FormatText(get_string(static_cast<int>(id)), args...), get_string(2), wxOK | wxICON_ERROR,
            kMessageBoxTextLimit);
}

// Error box of a text of the caller's, titled with string 1, stop icon.
template <typename... Args> void ErrorBox(const wxString& format, const Args&... args)
{
    using namespace melmisc_detail;
    ShowBox(DefaultOwner(), FormatText(format, args...), get_string(1), wxOK | wxICON_ERROR, kMessageBoxTextLimit);
}

// Warning box of a text of the caller's, titled with string 2, information icon.
template <typename... Args> void WarningBox(const wxString& format, const Args&... args)
{
    using namespace melmisc_detail;
    ShowBox(DefaultOwner(), FormatText(format, args...), get_string(2), wxOK | wxICON_INFORMATION, kMessageBoxTextLimit);
}

// Shown only when the command line set a debug level; otherwise nothing is
// formatted or shown.
template <typename... Args> void DebugMessage(const wxString& format, const Args&... args)
{
    using namespace melmisc_detail;
    if (!DebugMessagesOn())
        return;
    ShowBox(DefaultOwner(), FormatText(format, args...), AppTitle(), wxOK | wxICON_EXCLAMATION, kDebugMessageTextLimit);
}

// "Out of memory!" (string 12) as an error box without owner.
void NoMemoryMessage();

// Puts text into pane 0 of the main frame's status bar and repaints it at once.
void SetStatusText(const wxString& text);
// Without a text: the help prompt, string 57345.
void SetStatusText();

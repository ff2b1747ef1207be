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
int ShowBox(wxWindow* owner, const wxString& text, const wxString& title, long style, std::size_t limit);
wxWindow* MainWindow();
wxString AppTitle();
bool DebugMessagesOn();
} // namespace melmisc_detail

// Formats string id and shows it with the application's title and the buttons
// and icon of style; returns the button pressed: wxID_YES, wxID_NO, wxID_OK,
// wxID_CANCEL.
template <typename... Args> int MessageResBox(unsigned id, long style, const Args&... args)
{
    using namespace melmisc_detail;
    return ShowBox(MainWindow(), FormatText(get_string(static_cast<int>(id)), args...), AppTitle(), style,
                   kMessageBoxTextLimit);
}

// Error box titled with string 1, stop icon, OK; owned by owner or, when it is
// null, the main window.
template <typename... Args> void ErrorResBox(wxWindow* owner, unsigned id, const Args&... args)
{
    using namespace melmisc_detail;
    ShowBox(owner ? owner : MainWindow(), FormatText(get_string(static_cast<int>(id)), args...), get_string(1),
            wxOK | wxICON_ERROR, kMessageBoxTextLimit);
}

// Warning box titled with string 2, stop icon.
template <typename... Args> void WarningResBox(unsigned id, const Args&... args)
{
    using namespace melmisc_detail;
    ShowBox(MainWindow(), FormatText(get_string(static_cast<int>(id)), args...), get_string(2), wxOK | wxICON_ERROR,
            kMessageBoxTextLimit);
}

// Error box of a text of the caller's, titled with string 1, stop icon.
template <typename... Args> void ErrorBox(const wxString& format, const Args&... args)
{
    using namespace melmisc_detail;
    ShowBox(MainWindow(), FormatText(format, args...), get_string(1), wxOK | wxICON_ERROR, kMessageBoxTextLimit);
}

// Warning box of a text of the caller's, titled with string 2, information icon.
template <typename... Args> void WarningBox(const wxString& format, const Args&... args)
{
    using namespace melmisc_detail;
    ShowBox(MainWindow(), FormatText(format, args...), get_string(2), wxOK | wxICON_INFORMATION, kMessageBoxTextLimit);
}

// Shown only when the command line set a debug level; otherwise nothing is
// formatted or shown.
template <typename... Args> void DebugMessage(const wxString& format, const Args&... args)
{
    using namespace melmisc_detail;
    if (!DebugMessagesOn())
        return;
    ShowBox(MainWindow(), FormatText(format, args...), AppTitle(), wxOK | wxICON_EXCLAMATION, kDebugMessageTextLimit);
}

// "Out of memory!" (string 12) as an error box without owner.
void NoMemoryMessage();

// Puts text into pane 0 of the main frame's status bar and repaints it at once.
void SetStatusText(const wxString& text);
// Without a text: the help prompt, string 57345.
void SetStatusText();

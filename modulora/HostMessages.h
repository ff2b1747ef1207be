/*
 * Message-box helpers for the plug-in host: texts come from the application's string table through
 * GetAppServices, and boxes are shown modally over the app's top window with string 2 as the
 * title.
 */
#pragma once

// Temporary stand-in for melmisc's message-box helpers until they arrive.
#include "AppServices.h"

#include <wx/app.h>
#include <wx/msgdlg.h>

inline wxString get_string(int id)
{
    IAppServices* services = GetAppServices();
    // The text is empty when no services are registered or the id is negative.
    return services && id >= 0 ? services->LoadString(static_cast<unsigned>(id)) : wxString();
}

template <typename... Args>
void WarningResBox(unsigned id, const Args&... args)
{
    wxString text = wxString::Format(get_string(static_cast<int>(id)), args...);
    wxMessageDialog dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, text, get_string(2), wxOK | wxICON_ERROR);
    dialog.ShowModal();
}

inline void WarningBox(const wxString& text)
{
    wxMessageDialog dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, text, get_string(2),
                           wxOK | wxICON_INFORMATION);
    dialog.ShowModal();
}

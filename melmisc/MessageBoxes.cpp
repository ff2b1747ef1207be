#include "MessageBoxes.h"

#include "AppServices.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/thread.h>

#include <future>

namespace
{
constexpr int kHelpPromptId = 57345;
constexpr int kOutOfMemoryId = 12;

int ShowOnGuiThread(wxWindow* owner, const wxString& text, const wxString& title, long style)
{
    wxMessageDialog dialog(owner, text, title, style);
    return dialog.ShowModal();
}
} // namespace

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
    wxString shown = text.length() > limit ? text.Left(limit) : text;
    if (wxIsMainThread())
        return ShowOnGuiThread(owner, shown, title, style);
    // A worker waits for the answer while the GUI thread shows the box.
    if (!wxTheApp)
        return wxID_CANCEL;
    auto answer = std::make_shared<std::promise<int>>();
    std::future<int> result = answer->get_future();
    wxTheApp->CallAfter([=] { answer->set_value(ShowOnGuiThread(MainWindow(), shown, title, style)); });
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
    melmisc_detail::ShowBox(nullptr, get_string(kOutOfMemoryId), get_string(1), wxOK | wxICON_ERROR,
                            kMessageBoxTextLimit);
}

void SetStatusText(const wxString& text)
{
    auto* frame = dynamic_cast<wxFrame*>(melmisc_detail::MainWindow());
    wxStatusBar* bar = frame ? frame->GetStatusBar() : nullptr;
    if (!bar)
        return;
    bar->SetStatusText(text, 0);
    bar->Update();
}

void SetStatusText()
{
    SetStatusText(get_string(kHelpPromptId));
}

#include "ui/ModalDialogs.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <memory>
#include <vector>

namespace
{
using DialogRefs = std::vector<wxWeakRef<wxDialog>>;

bool AllGone(const DialogRefs& dialogs)
{
    for (const wxWeakRef<wxDialog>& dialog : dialogs)
    {
        if (dialog)
            return false;
    }
    return true;
}

// A dialog kept alive by its owner after ShowModal has returned no longer
// stands in the way once the program's own loop is the active one again.
bool BackInTheMainLoop()
{
    wxEventLoopBase* main = wxTheApp ? wxTheApp->GetMainLoop() : nullptr;
    return main && wxEventLoopBase::GetActive() == main;
}

void CloseWhenGone(std::shared_ptr<DialogRefs> dialogs, std::function<void()> close)
{
    if (AllGone(*dialogs) || BackInTheMainLoop())
    {
        close();
        return;
    }
    wxTheApp->CallAfter([dialogs, close] { CloseWhenGone(dialogs, close); });
}
} // namespace

void CloseAfterModalDialogs(std::function<void()> close)
{
    auto dialogs = std::make_shared<DialogRefs>();
    // The innermost dialog first: it is the last one opened.
    for (auto it = wxTopLevelWindows.rbegin(); it != wxTopLevelWindows.rend(); ++it)
    {
        auto* dialog = dynamic_cast<wxDialog*>(*it);
        if (dialog && dialog->IsModal())
        {
            dialogs->emplace_back(dialog);
            dialog->EndModal(wxID_CANCEL);
        }
    }
    if (dialogs->empty() || !wxTheApp)
    {
        close();
        return;
    }
    wxTheApp->CallAfter([dialogs, close] { CloseWhenGone(dialogs, close); });
}

void AskOverMainWindow(wxWindow* main, std::function<void(wxWindow* parent)> ask)
{
    if (!wxTheApp)
    {
        ask(main);
        return;
    }
    wxTheApp->CallAfter(
        [main = wxWeakRef<wxWindow>(main), ask]
        {
            wxWindow* parent = main.get();
            if (auto* frame = dynamic_cast<wxTopLevelWindow*>(parent); frame && frame->IsShown())
                frame->Raise();
            ask(parent);
        });
}

void RaiseWhenShown(wxDialog& dialog)
{
    dialog.Bind(wxEVT_SHOW,
                [&dialog](wxShowEvent& event)
                {
                    event.Skip();
                    if (!event.IsShown())
                        return;
                    dialog.Raise();
                    dialog.SetFocus();
                });
}

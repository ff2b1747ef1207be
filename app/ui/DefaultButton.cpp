#include "ui/DefaultButton.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>

namespace
{
// wx calls the hook for every dialog's ShowModal before the dialog shows.
class CDefaultButtonHook : public wxModalDialogHook
{
public:
    CDefaultButtonHook() { Register(); }

protected:
    int Enter(wxDialog* dialog) override
    {
        // A dialog built by wx has its buttons as children; a native box
        // has none and its own default.
        if (dialog && !dialog->GetDefaultItem())
        {
            if (auto* ok = dynamic_cast<wxButton*>(dialog->FindWindow(dialog->GetAffirmativeId()));
                ok && wxGetTopLevelParent(ok) == dialog)
                ok->SetDefault();
        }
        return wxID_NONE;
    }

    void Exit(wxDialog*) override {}
};
} // namespace

void MakeOkTheDefaultButton()
{
    static CDefaultButtonHook hook;
}

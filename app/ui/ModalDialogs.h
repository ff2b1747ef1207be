#pragma once
// Closing the program from outside (the desktop's logout, the tray) while a
// modal dialog is open: each dialog lives on the stack of the code that shows
// it, so the dialogs end first and the close runs once they are gone.
#include <functional>

// Ends every open modal dialog with Cancel and runs close after their
// ShowModal calls have returned and the dialogs are deleted; at once when
// none is open.
void CloseAfterModalDialogs(std::function<void()> close);

class wxDialog;
class wxWindow;

// A question of the start (tip of the day, AutoPlay): asked once the
// program's loop runs, after the main window was shown, with main as the
// dialog's parent; a dialog shown earlier can end up behind the main window,
// which then ignores every click.
void AskOverMainWindow(wxWindow* main, std::function<void(wxWindow* parent)> ask);

// The dialog comes to the front and takes the focus whenever it shows.
void RaiseWhenShown(wxDialog& dialog);

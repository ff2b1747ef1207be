#include "ui/WindowBehaviour.h"

#include "SpinButtonSize.h"
#include "ui/DefaultButton.h"
#include "ui/ModalDialogs.h"

// Installs the program-wide window behaviours by calling their three setup functions in turn.
void SetUpWindowBehaviour()
{
    WatchModalDialogs();
    MakeOkTheDefaultButton();
    KeepSpinButtonsAtTheirMinimumSize();
}

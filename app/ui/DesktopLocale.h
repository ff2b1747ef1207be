#pragma once

// Dates and numbers in the desktop's formats (LANG, LC_ALL, LC_TIME ...):
// the C runtime's (strftime's %x, printf) and wx's UI locale, which the
// date pickers read. The program's language is chosen apart (string table).

// False when the environment names no usable locale; the C one stays then.
bool UseDesktopLocale();

// wx's own texts (its generic controls and dialogs) in the program's
// language, so that no window mixes two.
void UseProgramLanguageForWx(bool german);

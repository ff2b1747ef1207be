#pragma once

// Play times in milliseconds as the displays, grids and virtual-CD files show
// them, and back; dates for display.

#include <wx/string.h>

// "mm:ss.mmm"; minutes are not limited to two digits; a negative time counts as 0.
wxString long2mstime(long ms);
// Milliseconds from "m:ss" or plain seconds; anything after the seconds is
// ignored. -1 for a text longer than 19 characters.
long time2long(const wxString& text);
// Milliseconds from "m:ss.mmm", "m:ss" or plain seconds; the digits after "."
// are taken as milliseconds as they stand (".5" adds 5). -1 for a text longer
// than the longest one long2mstime writes for a 32-bit time.
long mstime2long(const wxString& text);
// Days, hours, minutes and seconds in words of the string table, for example
// "1 Day 1 Hour 1 Minute 1 Second"; empty for 0.
wxString GetTextFromSeconds(int seconds);

// Today as "dd.mm.yyyy".
wxString GetRealDate();
// "yyyymmdd" as "dd.mm.yyyy"; empty for an empty text.
wxString DateShort2Long(const wxString& yyyymmdd);

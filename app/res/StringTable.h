#pragma once

// The program's string table: every message, prompt and tooltip in English and
// German, compiled in.

#include <wx/string.h>

#include <vector>

struct SStringEntry
{
    unsigned id;
    const char* english; // UTF-8
    const char* german;  // UTF-8
};

class CStringTable
{
public:
    // The entry of an id, or null.
    static const SStringEntry* Find(unsigned id);
    // The text of an id in one language; empty when there is no such id.
    static wxString Get(unsigned id, bool german);
    // Every entry, sorted by id.
    static const std::vector<SStringEntry>& All();
    // German when the user's locale is German, else English.
    static bool IsGermanLocale();
};

#pragma once

// The sound files of the player events as the sound page edits them: the
// settings' slots, changed at once. Knows no window.

#include <wx/string.h>

class CConfig;

class CCustomSoundModel
{
public:
    static constexpr int kMaxFileName = 259;
    // The tree's pictures: an event with and without a file.
    static constexpr int kImageWithFile = 0;
    static constexpr int kImageWithoutFile = 1;

    explicit CCustomSoundModel(CConfig& config) : m_config(config) {}

    // The events the page lists: 0 to 11, named by strings 200 to 211.
    static int GetEventCount();
    static unsigned EventNameId(int event) { return 200u + static_cast<unsigned>(event); }

    wxString GetFile(int event) const;
    void SetFile(int event, const wxString& file);
    int ImageOf(int event) const { return GetFile(event).empty() ? kImageWithoutFile : kImageWithFile; }

    struct SStates
    {
        bool edit = false;
        bool browse = false;
        bool test = false;
        bool stop = false;
    };
    // With an event selected (-1 none) and the edit's text.
    static SStates States(int selection, const wxString& editText);

private:
    static bool IsValid(int event) { return event >= 0 && event < GetEventCount(); }

    CConfig& m_config;
};

#pragma once

// One track of a virtual CD, and the records of the virtual-CD file
// (.mvc) that save it: five "KEY=value" lines in a fixed order.

#include <wx/string.h>

#include <cstdint>

// The lines of a virtual-CD file, read one after another. The file is text
// in UTF-8, or Windows-1252 when its bytes are not valid UTF-8 (files of
// older versions).
class CVirtualCDFile
{
public:
    // Far more than the records of any list of tracks.
    static constexpr long long kMaxFileBytes = 16LL << 20;

    // False for anything but a regular file of at most kMaxFileBytes (a
    // device, a pipe or a huge file would never finish reading).
    bool Open(const wxString& path);
    // The next line without its line end; false at the end of the file.
    bool ReadLine(wxString& line);

private:
    // The file's text, cut into lines as they are read.
    wxString m_text;
    size_t m_next = 0;
};

class CVirtualCDItem
{
public:
    virtual ~CVirtualCDItem() = default;

    // Reads one record (PARAMS, LENGTH, FILENAME, ARTIST, TITLE); false when
    // a line is missing or out of order, with the fields read so far kept.
    virtual bool Read(CVirtualCDFile& file);
    // The record of this track, each line ending in '\n'.
    virtual wxString Format() const;
    // Reads a line "key=value"; true when its key is the expected one.
    virtual bool ReadKeyValue(CVirtualCDFile& file, const wxString& key, wxString& value);

    wxString m_FileName;
    wxString m_Artist;
    wxString m_Title;
    wxString m_Comment;
    uint32_t m_Length = 0;
    // Milliseconds from the start of the virtual CD (derived from the lengths).
    uint32_t m_Start = 0;
    // Lead time and stop time, in seconds.
    uint32_t m_Option1 = 0;
    uint32_t m_Option2 = 0;
    // The file was not there when the list was loaded (not saved).
    bool m_bMissing = false;
};

#pragma once

// The CD-archive options page without a window: the archive client's list as
// rows, its editing (changed in the client at once, so a cancelled sheet keeps
// it), the buttons' enable rules, the fields mask and the proxy text.

#include "CDArchiveEntry.h"

#include <wx/string.h>

#include <array>
#include <vector>

class CCDArchive;

class CCDArchiveListModel
{
public:
    static constexpr int kColumns = 4;
    static constexpr int kFields = 6;

    // Which selection buttons work for a selected row (-1 none).
    struct SButtons
    {
        bool change = false;
        bool remove = false;
        bool info = false;
        bool up = false;
        bool down = false;
    };

    explicit CCDArchiveListModel(CCDArchive& archive) : m_archive(archive) {}

    int GetRowCount() const;
    // Type, source, active, automatic, as the list shows them.
    std::array<wxString, kColumns> GetRow(int row) const;
    static wxString TypeText(int type);
    SButtons GetButtons(int selected) const;

    // A new entry at the end, always active; its row.
    int Add(CCDArchiveEntry entry);
    void Change(int row, const CCDArchiveEntry& entry);
    // False for a row that does not exist.
    bool Remove(int row);
    // The row the entry moved to (the same row when it cannot move).
    int MoveUp(int row);
    int MoveDown(int row);

    // The fields dialog's boxes from the mask (category, medium, CD comment,
    // BPM, track comment, lyrics) and back.
    static std::array<bool, kFields> FieldsFromMask(int mask);
    static int MaskFromFields(const std::array<bool, kFields>& fields);
    // The proxy text of a server and port, "server:port".
    static wxString ProxyText(const wxString& server, int port);

private:
    bool IsRow(int row) const { return row >= 0 && row < GetRowCount(); }

    CCDArchive& m_archive;
};

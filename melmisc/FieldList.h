#pragma once

// An ordered list of catalog field ids chosen as the columns of a list (track
// grids, catalog lists, printing), with a width per column, the standard
// fields to fall back on and a type mask of the kinds of fields it may offer.
// Saved as two comma-separated texts in the product key.

#include <wx/string.h>

#include <cstdint>
#include <vector>

class wxListCtrl;

using CUIntArray = std::vector<unsigned>;

// Field ids shared by the field lists, the grids, printing and the catalog.
// Ids below 100 are CD fields, ids of 100 and above track fields.
namespace field
{
constexpr unsigned kCDLength = 1;
constexpr unsigned kCDTrackCount = 2;
constexpr unsigned kCDSet = 3;
constexpr unsigned kSampler = 4;
constexpr unsigned kCDArtist = 5;
constexpr unsigned kCDTitle = 6;
constexpr unsigned kCategory = 7;
constexpr unsigned kDate = 8;
constexpr unsigned kCDCodes = 9;
constexpr unsigned kCDComment = 10;
constexpr unsigned kArchiveNumber = 11;
constexpr unsigned kMedium = 12;
constexpr unsigned kCDUser1 = 50; // 50 to 54
constexpr unsigned kTrackArtist = 100;
constexpr unsigned kTrackTitle = 101;
constexpr unsigned kTrackLength = 102;
constexpr unsigned kTrackNumber = 103;
constexpr unsigned kBpm = 104;
constexpr unsigned kTrackCodes = 105;
constexpr unsigned kTrackComment = 106;
constexpr unsigned kLyrics = 109;
constexpr unsigned kRecordedFile = 110;
constexpr unsigned kSoundFile = 111;
constexpr unsigned kTrackUser1 = 150; // 150 to 154
constexpr unsigned kUserFieldCount = 5;
constexpr unsigned kFirstTrackField = 100;
} // namespace field

class CFieldList
{
public:
    // Bits of the type: which kinds of fields the list may offer.
    static constexpr unsigned long kTypeCDFields = 1;
    static constexpr unsigned long kTypeTrackFields = 2;

    CFieldList() = default;
    CFieldList(const CFieldList& other) { *this = other; }
    explicit CFieldList(const CUIntArray& ids) : m_ids(ids) {}
    virtual ~CFieldList() = default;

    // Copies ids, widths and type; the standard fields stay this list's own.
    CFieldList& operator=(const CFieldList& other);
    // Compares the ids only (count and order), not widths or type.
    bool operator!=(const CFieldList& other) const { return m_ids != other.m_ids; }
    bool operator==(const CFieldList& other) const { return m_ids == other.m_ids; }

    void Add(unsigned id) { m_ids.push_back(id); }
    void Add(unsigned id, unsigned width);

    // The ids as an array: count, element access, iteration.
    int GetSize() const { return static_cast<int>(m_ids.size()); }
    bool IsEmpty() const { return m_ids.empty(); }
    unsigned GetAt(int index) const { return m_ids.at(static_cast<std::size_t>(index)); }
    unsigned operator[](int index) const { return GetAt(index); }
    void RemoveAll() { m_ids.clear(); }
    const CUIntArray& GetIds() const { return m_ids; }
    CUIntArray::const_iterator begin() const { return m_ids.begin(); }
    CUIntArray::const_iterator end() const { return m_ids.end(); }

    // 1 when the category field is selected.
    bool CategoryFieldSelected() const { return Find(field::kCategory) >= 0; }
    // 1 when any CD field is selected.
    bool CDFieldsSelected() const;

    // The stored width of a column, or def when none (or 0) is stored.
    int GetColumnSize(int index, int def) const;
    // Stores a width, growing the widths as needed.
    void SetColumnSize(int index, int width);
    const CUIntArray& GetColumnSizes() const { return m_ColumnSizes; }
    // Takes the widths of the control's columns, for the columns both have.
    void GetColumnSizeFromListCtrl(const wxListCtrl& list);

    // Reads the list saved under a name; the standard fields when none is.
    void Load(const wxString& name);
    void Save(const wxString& name) const;

    // The first index of an id, or -1.
    int Find(unsigned id) const;
    // Every id the type allows, in the order the field chooser offers them.
    CFieldList GetAllFields() const;

    unsigned long GetType() const { return m_dwType; }
    void SetType(unsigned long type) { m_dwType = type; }
    void SetStandardFields(const CFieldList& fields) { m_StandardFields = fields.m_ids; }
    CFieldList GetStandardFields() const { return CFieldList(m_StandardFields); }

private:
    CUIntArray m_ids;
    std::uint32_t m_dwType = 0;
    CUIntArray m_StandardFields;
    CUIntArray m_ColumnSizes;
};

#pragma once

// The column tables of the catalog lists that have free columns (the CD
// list and the track list): field id, relative width and alignment code of
// at most 15 columns, as the settings store keeps them, and the rules the
// column choosers apply to them.

#include <wx/string.h>

#include <array>
#include <vector>

class CDataBase;

constexpr int kMaxPrintColumns = 15;

// Alignment codes of a column.
enum EPrintColumnFormat : int
{
    PrintColumnLeft = 0,
    PrintColumnCentre = 1,
    PrintColumnRight = 2
};

struct CPrintColumnTable
{
    std::array<int, kMaxPrintColumns> m_nField{};
    std::array<int, kMaxPrintColumns> m_nWidth{};
    std::array<int, kMaxPrintColumns> m_nFormat{};
    int m_nCount = 0;

    void Clear() { *this = CPrintColumnTable(); }
    // The right edge of each column, from the left edge, on a printable
    // width: the widths' running sum as a share of their total. A table
    // whose widths add up to 0 gets equal shares.
    std::vector<int> ColumnEnds(int printableWidth) const;
    // The widths scaled to a list of listWidth pixels (the choosers show
    // them so); equal shares when they add up to 0.
    void ScaleWidthsTo(int listWidth);
    // A new empty column at a place inside the table; false when the place
    // is outside or the table is full (it never grows past 15).
    bool InsertColumn(int at);
    // Removes the column at a place inside the table; false otherwise.
    bool DeleteColumn(int at);
};

// The texts the store keeps: the first count entries, each followed by
// ", ", the last separator dropped.
wxString ColumnValueText(const std::array<int, kMaxPrintColumns>& values, int count);
// The numbers of a stored text split at blanks and commas (a piece that is
// no number gives 0); at most 15 are kept.
std::vector<int> ParseColumnValue(const wxString& text);

// The caption of a print column's field: string-table texts, and the
// catalog's own captions for the date and the user fields. In the track
// list, fields 6 and 11 are the track's CD title and archive number.
wxString PrintColumnCaption(int fieldId, const CDataBase* catalog);

// The field commands of the column choosers' menus: command id, the field
// it sets and the menu text; a field of 0 has a catalog caption for its
// text (date and user fields), empty captions drop the entry.
struct SColumnFieldCommand
{
    int command;
    int field;
    const char* label;
};
std::vector<SColumnFieldCommand> ColumnFieldCommands(bool trackList);
// The menu text of a field command: its own, or the catalog's caption.
wxString ColumnFieldCommandText(const SColumnFieldCommand& command, const CDataBase* catalog);

// Commands of the column menus.
constexpr int kInsertColumnCommand = 32812;
constexpr int kDeleteColumnCommand = 32813;

/*
 * Holds the column tables of the catalog lists and the helpers around them. Widths are relative:
 * ColumnEnds turns them into right edges on a printable width, and ScaleWidthsTo turns them into
 * pixels for a list. InsertColumn and DeleteColumn shift all three arrays together so that field,
 * width and format stay aligned at each index. The stored text form is written by ColumnValueText
 * and read back by ParseColumnValue. Captions and menu texts come from a fixed table first, then
 * from the catalog's own date and user-field captions.
 */
#include "exchange/print/PrintColumns.h"

#include "DataBase.h"
#include "MessageBoxes.h"

#include <wx/tokenzr.h>

#include <cstdlib>
#include <algorithm>
#include <numeric>

namespace
{
// String-table captions of the fields that have a fixed one.
struct SCaption
{
    int field;
    int stringId;
};
// Looked up in order by PrintColumnCaption, so these fixed captions win over any catalog caption
// for the same field id.
constexpr SCaption kCaptions[] = {
    {1, 80},    {2, 9},     {3, 315},   {4, 320},   {5, 79},   {6, 6},    {7, 39},   {9, 56},
    {10, 110},  {11, 111},  {12, 406},  {100, 79},  {101, 32}, {102, 188}, {103, 33}, {104, 109},
    {105, 56},  {106, 110},
};
} // namespace

std::vector<int> CPrintColumnTable::ColumnEnds(int printableWidth) const
{
    std::vector<int> ends;
    // The count is clamped so a bad stored count can never index past the arrays; a count of 0 or
    // less gives an empty result.
    const int count = std::clamp(m_nCount, 0, kMaxPrintColumns);
    long long sum = 0;
    for (int i = 0; i < count; ++i)
        sum += std::max(m_nWidth[i], 0);
    long long running = 0;
    for (int i = 0; i < count; ++i)
    {
        running += std::max(m_nWidth[i], 0);
        // Negative widths count as 0. Widths 1, 1, 2 on 400 give a sum of 4 and running sums 1, 2,
        // 4, so ends 100, 200, 400. With all widths 0 and a count of 3, a width of 300 gives 100,
        // 200, 300. The last end always equals printableWidth, and the 64-bit product avoids
        // overflow.
        ends.push_back(sum > 0 ? static_cast<int>(printableWidth * running / sum)
                               : static_cast<int>(static_cast<long long>(printableWidth) * (i + 1) / count));
    }
    return ends;
}

void CPrintColumnTable::ScaleWidthsTo(int listWidth)
{
    const int count = std::clamp(m_nCount, 0, kMaxPrintColumns);
    long long sum = 0;
    for (int i = 0; i < count; ++i)
        sum += std::max(m_nWidth[i], 0);
    for (int i = 0; i < count; ++i)
        m_nWidth[i] = sum > 0 ? static_cast<int>(static_cast<double>(listWidth) / sum * std::max(m_nWidth[i], 0))
                              : listWidth / count;
}

bool CPrintColumnTable::InsertColumn(int at)
{
    // The index must be below the current count, so a column can't be appended after the last one.
    if (at < 0 || at >= m_nCount || m_nCount >= kMaxPrintColumns)
        return false;
    // Shifts from the end downwards so that no entry is overwritten before it is copied. Inserting
    // at 1 into a, b, c gives a, new, b, c.
    for (int i = m_nCount; i > at; --i)
    {
        m_nField[i] = m_nField[i - 1];
        m_nWidth[i] = m_nWidth[i - 1];
        m_nFormat[i] = m_nFormat[i - 1];
    }
    m_nField[at] = 0;
    m_nWidth[at] = 0;
    m_nFormat[at] = PrintColumnLeft;
    ++m_nCount;
    return true;
}

bool CPrintColumnTable::DeleteColumn(int at)
{
    if (at < 0 || at >= m_nCount)
        return false;
    for (int i = at; i + 1 < m_nCount; ++i)
    {
        m_nField[i] = m_nField[i + 1];
        m_nWidth[i] = m_nWidth[i + 1];
        m_nFormat[i] = m_nFormat[i + 1];
    }
    --m_nCount;
    // Clears the slot freed at the end so stale values don't reappear when a later InsertColumn
    // shifts into it.
    m_nField[m_nCount] = 0;
    m_nWidth[m_nCount] = 0;
    m_nFormat[m_nCount] = 0;
    return true;
}

wxString ColumnValueText(const std::array<int, kMaxPrintColumns>& values, int count)
{
    wxString text;
    for (int i = 0; i < std::clamp(count, 0, kMaxPrintColumns); ++i)
        text += wxString::Format("%d, ", values[i]);
    // Drops the trailing ", ", so values 3 and 5 give "3, 5". The text stays empty when the count
    // is 0 or less.
    if (!text.empty())
        text.RemoveLast(2);
    return text;
}

std::vector<int> ParseColumnValue(const wxString& text)
{
    std::vector<int> values;
    // wxTOKEN_STRTOK merges runs of delimiters, so "3, 5" yields two pieces and no empty ones.
    wxStringTokenizer pieces(text, " ,", wxTOKEN_STRTOK);
    // Pieces past the table's size are ignored.
    while (pieces.HasMoreTokens() && values.size() < static_cast<size_t>(kMaxPrintColumns))
        values.push_back(std::atoi(pieces.GetNextToken().utf8_str()));
    return values;
}

wxString PrintColumnCaption(int fieldId, const CDataBase* catalog)
{
    for (const SCaption& caption : kCaptions)
    {
        if (caption.field == fieldId)
            return get_string(caption.stringId);
    }
    // Without a catalog, only the fixed captions can be found.
    if (!catalog)
        return wxString();
    if (fieldId == 8)
        return catalog->m_strDateField;
    // User fields 50 to 54 map to the catalog's CD captions 0 to 4, and 150 to 154 to its track
    // captions.
    if (fieldId >= 50 && fieldId <= 54)
        return catalog->m_strCDFields[fieldId - 50];
    if (fieldId >= 150 && fieldId <= 154)
        return catalog->m_strTrackFields[fieldId - 150];
    return wxString();
}

std::vector<SColumnFieldCommand> ColumnFieldCommands(bool trackList)
{
    // Entries with a null label take their text from the catalog's caption for their field.
    if (!trackList)
        return {{32801, 5, "Interpret"},     {32802, 6, "Titel"},       {32803, 1, "Gesamt"},
                {32804, 2, "Lieder"},        {32805, 3, "CD-Set"},      {32806, 4, "CD-Sampler"},
                {32807, 7, "Kategorie"},     {32831, 8, nullptr},       {32912, 11, "Archiv Nummer"},
                {32809, 9, "Kennzeichen"},   {32972, 12, "Medium"},     {32810, 10, "Kommentar"},
                {32832, 50, nullptr},        {32833, 51, nullptr},      {33021, 52, nullptr},
                {33022, 53, nullptr},        {33023, 54, nullptr}};
    return {{32801, 100, "&Interpret"},  {32802, 6, "&Titel"},      {32956, 11, "&Archivnummer"},
            {32809, 105, "&Kennzeichen"}, {32810, 106, "&Kommentar"}, {32868, 101, "Lie&dname"},
            {32866, 102, "&Länge"},       {32909, 103, "&Nummer"},    {32867, 104, "&BPM"},
            {32832, 150, nullptr},        {32833, 151, nullptr},      {33021, 152, nullptr},
            {33022, 153, nullptr},        {33023, 154, nullptr}};
}

wxString ColumnFieldCommandText(const SColumnFieldCommand& command, const CDataBase* catalog)
{
    if (command.label)
        return wxString::FromUTF8(command.label);
    return PrintColumnCaption(command.field, catalog);
}

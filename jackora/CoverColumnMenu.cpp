/*
 * Maps each column type to its two menu items and its header caption through one static table, and
 * converts between the columns' width shares and the header's pixel widths. Lookups scan the table
 * in menu order, so the first entry that matches wins. CoverHeaderItemWidths turns shares into
 * pixel widths, CoverResizeHeaderItem redistributes pixels after a drag, and
 * CoverColumnSharesFromHeader turns the pixel widths back into shares.
 */
#include "CoverColumnMenu.h"

#include "JackoraIds.h"
#include "JackoraStrings.h"

#include <algorithm>
#include <numeric>

namespace
{
// This is the index of the dash entry in the table below, and it has to move with that entry.
constexpr int kSeparatorIndex = 12;
} // namespace

const std::vector<SCoverColumnType>& CoverColumnTypes()
{
    static const std::vector<SCoverColumnType> types = {
        {CCoverColumn::kNumber, 22831, 22811, IDS_JK_CAPTION_NUMBER, "Liednu&mmer"},
        {CCoverColumn::kArtist, 22832, 22812, IDS_JK_CAPTION_ARTIST, "&Interpret"},
        {CCoverColumn::kTitle, 22841, 22845, IDS_JK_CAPTION_TITLE, "Lied&name"},
        {CCoverColumn::kLength, 22833, 22813, IDS_JK_CAPTION_LENGTH, "&Länge"},
        {CCoverColumn::kBpm, 22834, 22814, IDS_JK_CAPTION_BPM, "&BPM"},
        {CCoverColumn::kCodes, 22862, 22865, IDS_JK_CAPTION_CODES, "&Kennzeichen"},
        {CCoverColumn::kComment, 22835, 22815, IDS_JK_CAPTION_COMMENT, "K&ommentar"},
        {13, 22838, 22818, IDS_JK_CAPTION_USER1, "&1. benutzerdef. Feld"},
        {14, 22839, 22819, IDS_JK_CAPTION_USER2, "&2. benutzerdef. Feld"},
        {15, 22842, 22846, IDS_JK_CAPTION_USER3, "&3. benutzerdef. Feld"},
        {16, 22843, 22847, IDS_JK_CAPTION_USER4, "&4. benutzerdef. Feld"},
        {17, 22844, 22848, IDS_JK_CAPTION_USER5, "&5. benutzerdef. Feld"},
        {CCoverColumn::kDash, 22840, 22820, IDS_JK_CAPTION_DASH, "Trenn&strich"},
        {CCoverColumn::kFreeText, ID_JK_COL_TYPE_FREE, ID_JK_COL_NEW_FREE, 0, "&Frei..."},
    };
    return types;
}

const SCoverColumnType& CoverColumnTypeOf(int type)
{
    for (const SCoverColumnType& entry : CoverColumnTypes())
        if (entry.type == type)
            return entry;
    // Any type missing from the table, such as kEmpty, gets the dash entry.
    return CoverColumnTypes()[kSeparatorIndex];
}

int CoverColumnTypeFromMenuId(int id)
{
    for (const SCoverColumnType& entry : CoverColumnTypes())
        if (entry.typeItem == id || entry.newItem == id)
            return entry.type;
    // kNumber is 0, which is the value for an id that belongs to neither submenu.
    return CCoverColumn::kNumber;
}

int CoverColumnUserField(int type)
{
    // Types 13 to 17 give 0 to 4; for example, 15 gives 2.
    return type >= CCoverColumn::kUserField1 && type <= CCoverColumn::kUserField5 ? type - CCoverColumn::kUserField1
                                                                                  : -1;
}

wxString CoverColumnCaption(const CCoverColumn& column, const std::array<wxString, 5>& userFieldCaptions)
{
    if (column.m_nType == CCoverColumn::kFreeText)
        return column.m_Style.m_strText;
    const int field = CoverColumnUserField(column.m_nType);
    if (field >= 0 && !userFieldCaptions[field].empty())
        return userFieldCaptions[field];
    return JackoraText(CoverColumnTypeOf(column.m_nType).caption);
}

wxString CoverUserFieldItemText(int field, const std::array<wxString, 5>& userFieldCaptions)
{
    // field indexes the array without a check, so it must be 0..4; the fallback's string id is
    // IDS_JK_USER_FIELD_ITEM1 plus field.
    if (!userFieldCaptions[field].empty())
        return userFieldCaptions[field];
    return JackoraText(IDS_JK_USER_FIELD_ITEM1 + field);
}

std::vector<int> CoverHeaderItemWidths(const std::vector<CCoverColumn>& columns, int headerWidth)
{
    std::vector<int> widths;
    for (const CCoverColumn& column : columns)
        widths.push_back(static_cast<int>(headerWidth * column.m_dWidth + 0.5));
    return widths;
}

std::vector<int> CoverResizeHeaderItem(std::vector<int> widths, size_t column, int width, int headerWidth)
{
    if (column >= widths.size())
        return widths;
    // A negative width counts as 0.
    width = std::max(0, width);
    int delta = width - widths[column];
    if (delta < 0)
    {
        // Shrinking hands the freed pixels to the right neighbour, or to the left one for the last
        // column; a lone column simply shrinks.
        if (widths.size() > 1)
            widths[column + 1 < widths.size() ? column + 1 : column - 1] -= delta;
        widths[column] = width;
        return widths;
    }
    const int used = std::accumulate(widths.begin(), widths.end(), 0);
    // Growth is covered first by the header's unused pixels, at most delta of them. Example:
    // widths {100, 100, 100} in a 400 header, with column 0 dragged to 250. delta is 150; 100 come
    // from free space and 50 from column 1, giving {250, 50, 100}.
    int gained = std::clamp(headerWidth - used, 0, delta);
    auto takeFrom = [&](size_t neighbour)
    {
        const int taken = std::min(delta - gained, widths[neighbour]);
        widths[neighbour] -= taken;
        gained += taken;
    };
    for (size_t j = column + 1; j < widths.size(); ++j)
        takeFrom(j);
    // Next come the columns before it, nearest first. Each one gives at most its whole width, so
    // when no room is left the column grows by less than was asked.
    for (size_t j = column; j-- > 0;)
        takeFrom(j);
    widths[column] += gained;
    return widths;
}

void CoverColumnSharesFromHeader(std::vector<CCoverColumn>& columns, const std::vector<int>& itemWidths,
                                 int headerWidth)
{
    // A header width of zero or less would make the division meaningless, so the shares stay as
    // they are. Columns beyond itemWidths also keep their shares.
    if (headerWidth <= 0)
        return;
    for (size_t i = 0; i < columns.size() && i < itemWidths.size(); ++i)
        columns[i].m_dWidth = static_cast<double>(itemWidths[i]) / headerWidth;
}

int CoverColumnAlignmentFromMenuId(int id)
{
    switch (id)
    {
    case ID_JK_COL_LEFT:
        return kAlignLeft;
    case ID_JK_COL_RIGHT:
        return kAlignRight;
    case ID_JK_COL_APPEND:
        return kAlignAppend;
    // Any id not listed here gives centre alignment.
    default:
        return kAlignCentre;
    }
}

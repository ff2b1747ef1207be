// The back inlay: 138 mm of back between two 6.5 mm spines, the spine texts
// along the spines and the bound CD's track list row by row from the
// layout's columns.

#include "CoverArea.h"
#include "CoverLayout.h"
#include "CoverPicture.h"
#include "meldb/CD.h"

#include <algorithm>

namespace
{
constexpr int kSpineTextHeight = 40;
constexpr int kSpineTextLength = 1080; // 5 mm free at either end
constexpr int kMargin = 50;
constexpr int kRowGap = 4;

// The column's share of the 1280-wide list, rounded, so 0.25 gives 320.
int ColumnWidth(const CCoverColumn& column)
{
    return static_cast<int>(CCoverArea::kListWidth * column.m_dWidth + 0.5);
}

// Spine texts get a fixed height of 40 and a width of 0. Escapement and orientation are in tenths
// of a degree, so ±900 is a quarter turn.
CCoverTextStyle SpineText(const CCoverTextStyle& style, int escapement)
{
    CCoverTextStyle text(style);
    text.m_Font.lfHeight = kSpineTextHeight;
    text.m_Font.lfWidth = 0;
    text.m_Font.lfEscapement = escapement;
    text.m_Font.lfOrientation = escapement;
    return text;
}
} // namespace

wxString CCoverArea::FormatLength(unsigned long milliseconds)
{
    // 245000 ms gives 4 minutes and 245 - 240 = 5 seconds, shown as "(04:05)". A length of 100
    // minutes or more prints all its minute digits.
    unsigned long minutes = milliseconds / 60000;
    unsigned long seconds = milliseconds / 1000 - 60 * minutes;
    return wxString::Format("(%02lu:%02lu)", minutes, seconds);
}

wxString CCoverArea::GetColumnText(const CCoverColumn& column, int position, const CTrack& track)
{
    const int type = column.m_nType;
    switch (type)
    {
    case CCoverColumn::kNumber:
        // position counts from 0, so the first track shows "01".
        return wxString::Format("%02d", position + 1);
    case CCoverColumn::kArtist:
        return track.GetArtist()->m_szArtistName;
    case CCoverColumn::kTitle:
        return track.m_szTitel;
    case CCoverColumn::kLength:
        return FormatLength(static_cast<unsigned long>(static_cast<std::uint32_t>(track.m_dwLaenge)));
    case CCoverColumn::kBpm:
        return wxString::Format("%04d", static_cast<int>(track.m_wBpm));
    case CCoverColumn::kCodes:
        return track.m_szKennzeichen;
    case CCoverColumn::kComment:
        return track.m_szKommentar;
    case CCoverColumn::kDash:
        return " - ";
    case CCoverColumn::kFreeText:
        return column.m_Style.m_strText;
    default:
        // The five user fields index m_szFeld from 0; any other type gives an empty text.
        if (type >= CCoverColumn::kUserField1 && type <= CCoverColumn::kUserField5)
            return track.m_szFeld[type - CCoverColumn::kUserField1];
        return wxString();
    }
}

void CCoverArea::LayoutBack(const CCoverLayout& layout)
{
    const bool collect = !layout.m_bBackPicture || layout.m_bBackTextAndPicture;
    const int ox = m_nOriginX;
    const int oy = m_nOriginY;
    const int height = CCoverLayout::kBackHeight;
    const int spine = CCoverLayout::kSpineWidth;
    const int width = CCoverLayout::kBackWidth;
    // The left spine sits at the left edge, the right spine at the right edge, and the back
    // between them, all kBackHeight tall downwards from the origin.
    m_rcFirst = SCoverRect{ox, -oy, ox + spine, -oy - height};
    m_rcSecond = SCoverRect{ox + width - spine, -oy, ox + width, -oy - height};
    m_rcThird = SCoverRect{ox + spine, -oy, ox + width - spine, -oy - height};
    m_Texts.clear();

    // Spine texts: the left one runs upwards, the right one downwards.
    CCoverTextStyle left = SpineText(layout.m_LeftSpineStyle, -900);
    CCoverTextStyle right = SpineText(layout.m_RightSpineStyle, 900);
    const wxString artistTitle =
        layout.m_FrontArtistStyle.m_strText + layout.m_strSpineSeparator + layout.m_FrontTitleStyle.m_strText;
    if (layout.m_bLeftSpineArtistTitle)
        left.m_strText = artistTitle;
    if (layout.m_bRightSpineArtistTitle)
        right.m_strText = artistTitle;
    // When both spines change together, the spine edited last passes its text to the other.
    if (layout.m_bChangeBothSpines)
    {
        if (layout.m_bLeftSpineEditedLast)
            right.m_strText = left.m_strText;
        if (layout.m_bRightSpineEditedLast)
            left.m_strText = right.m_strText;
    }
    wxSize size;
    left.m_nX = ox + 12;
    left.m_nY = -oy - height + kMargin;
    left.m_strText = FitText(left, kSpineTextLength, size);
    // The left text starts near the bottom of the spine and moves up it by the offset that its
    // vertical code gives along the 1080 length.
    left.m_nY += GetXOffset(left, left.m_nVAlign, kSpineTextLength, size);
    if (collect)
        m_Texts.push_back(left);

    right.m_nX = ox + width - 12;
    right.m_nY = -oy - kMargin;
    right.m_strText = FitText(right, kSpineTextLength, size);
    // The right text starts near the top and moves down, so top and bottom swap; any other code
    // centres it.
    const int code = right.m_nVAlign == kAlignTop      ? kAlignBottom
                     : right.m_nVAlign == kAlignBottom ? kAlignTop
                                                       : kAlignCentre;
    right.m_nY -= GetXOffset(right, code, kSpineTextLength, size);
    if (collect)
        m_Texts.push_back(right);

    // Track rows.
    const CCD* cd = layout.m_pCD;
    if (!cd)
        return;
    const std::vector<CTrack>& tracks = cd->GetTracks();
    // The count is held within the track vector, so a larger stored count never indexes past its
    // end.
    const int n = std::clamp(cd->GetTrackCount(), 0, static_cast<int>(tracks.size()));
    if (n == 0)
        return;
    double lineHeight = 50.0;
    // Up to 20 tracks get 50-unit lines. More tracks share the height less 100 and less the 4-unit
    // gaps between rows, so 25 tracks get (kBackHeight - 196) / 25.
    if (n > 20)
        lineHeight = (height - 100.0 - (kRowGap * n - kRowGap)) / n;
    const int t = static_cast<int>(lineHeight + 0.5);
    int y = m_rcThird.top - kMargin;
    // spare is the rows' total height plus 96, minus the back's height. A shorter list makes spare
    // negative, so adding it moves the first row down: all of it for bottom, half for centre.
    const int spare = (t + kRowGap) * n + 96 - height;
    if (layout.m_nBackListVAlign == kAlignBottom)
        y += spare;
    else if (layout.m_nBackListVAlign == kAlignCentre)
        y += spare / 2;
    for (int i = 0; i < n; ++i)
    {
        int shift = 0;
        if (layout.m_nBackListHAlign != kAlignLeft)
        {
            // A measuring pass with nothing collected and no shift gives the row's width. A row
            // 1000 wide then shifts 280 for right or 140 for centre.
            int rowWidth = DrawTrackRow(false, y, tracks[i], i, lineHeight, layout, 0);
            if (layout.m_nBackListHAlign == kAlignRight)
                shift = kListWidth - rowWidth;
            else if (layout.m_nBackListHAlign == kAlignCentre)
                shift = (kListWidth - rowWidth) / 2;
        }
        DrawTrackRow(collect, y, tracks[i], i, lineHeight, layout, shift);
        y -= t + kRowGap;
    }
}

int CCoverArea::DrawTrackRow(bool collect, int y, const CTrack& track, int position, double lineHeight,
                             const CCoverLayout& layout, int xShift)
{
    const int x0 = m_rcThird.left + kMargin;
    const int limit = m_rcThird.right - kMargin;
    int columnStart = x0;
    int rowEnd = x0;
    const std::vector<CCoverColumn>& columns = layout.m_Columns;

    // Every column's text takes the row's rounded line height and is made horizontal, whatever its
    // stored font says.
    auto textOf = [&](const CCoverColumn& column)
    {
        CCoverTextStyle style(column.m_Style);
        style.m_strText = GetColumnText(column, position, track);
        style.m_Font.lfHeight = static_cast<int>(lineHeight + 0.5);
        style.m_Font.lfWidth = 0;
        style.m_Font.lfEscapement = 0;
        style.m_Font.lfOrientation = 0;
        style.m_nY = y;
        return style;
    };
    // Every text placed moves the row's end; it is drawn only when it ends
    // 5 mm before the back's right edge.
    auto place = [&](CCoverTextStyle& style, int x, int textWidth)
    {
        // rowEnd follows the last text placed, not the widest, and moves even when that text is
        // left out.
        rowEnd = x + textWidth;
        if (collect && x + textWidth <= limit)
        {
            style.m_nX = x + xShift;
            m_Texts.push_back(style);
        }
    };

    // A column reaching past the list (the shares may add up to more than
    // the whole) keeps the part of it that is left: its text is cut to that,
    // not dropped; a column starting beyond the list has no room.
    auto roomLeft = [limit](int start, int width) { return std::clamp(limit - start, 0, width); };

    size_t k = 0;
    while (k < columns.size())
    {
        // A column followed by kAlignAppend columns starts a run, and that first column joins the
        // run whatever its own alignment.
        size_t runEnd = k + 1;
        while (runEnd < columns.size() && columns[runEnd].m_Style.m_nHAlign == kAlignAppend)
            ++runEnd;
        if (runEnd > k + 1)
        {
            // A run of appended columns: the texts follow each other with a
            // gap, inside the run's combined width.
            int runWidth = 0;
            for (size_t j = k; j < runEnd; ++j)
                runWidth += ColumnWidth(columns[j]);
            int x = columnStart;
            int offered = roomLeft(columnStart, runWidth);
            columnStart += runWidth;
            // Each text of the run is fitted to what the earlier texts left, less the gap after
            // each of them.
            for (size_t j = k; j < runEnd; ++j)
            {
                CCoverTextStyle style = textOf(columns[j]);
                wxSize size;
                style.m_strText = FitText(style, offered, size);
                place(style, x, size.x);
                x += size.x + kRunGap;
                offered -= size.x + kRunGap;
            }
            k = runEnd;
            continue;
        }
        const int columnWidth = ColumnWidth(columns[k]);
        const int room = roomLeft(columnStart, columnWidth);
        CCoverTextStyle style = textOf(columns[k]);
        wxSize size;
        style.m_strText = FitText(style, room, size);
        // Alignment works within the room left, while the next column still starts a full column
        // width further on.
        const int x = columnStart + GetXOffset(style, style.m_nHAlign, room, size);
        columnStart += columnWidth;
        place(style, x, size.x);
        ++k;
    }
    // The width from the list's left margin to the end of the last text placed; LayoutBack uses it
    // for alignment.
    return rowEnd - x0;
}

void CCoverArea::DrawBack(const CCoverLayout& layout)
{
    // The rectangles come from LayoutBack, which must run first. The picture covers the back only,
    // or the spines as well with m_bBackPictureSpines, and reaches one unit further right and
    // down.
    m_Rectangles = {CCoverShape{layout.m_crLeftSpineFrame, layout.m_crLeftSpineBackground, m_rcFirst},
                    CCoverShape{layout.m_crBackFrame, layout.m_crBackBackground, m_rcThird},
                    CCoverShape{layout.m_crRightSpineFrame, layout.m_crRightSpineBackground, m_rcSecond}};
    DrawShapes(layout.m_bBorders != 0);
    if (layout.m_bBackPicture)
    {
        SCoverRect rect = m_rcThird;
        if (layout.m_bBackPictureSpines)
        {
            rect.left = m_rcFirst.left;
            rect.right = m_rcSecond.right;
        }
        rect.right += 1;
        rect.bottom -= 1;
        DrawPicture(layout.m_pBackPicture, layout.m_strBackPictureFile, rect);
    }
    DrawTexts();
    // Text box x coordinates are shifted right by kSpineWidth.
    DrawTextBoxes(layout, layout.m_BackTextBoxes, layout.m_bBackTextAndPicture != 0, CCoverLayout::kSpineWidth);
}

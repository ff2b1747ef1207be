/*
 * Window-free size arithmetic for pictures and labels: proportional fitting, tile layout, and
 * cutting text to a pixel width by a binary search over prefixes.
 */
#include "PictureGeometry.h"

wxSize FitPictureSize(int targetWidth, int targetHeight, int pictureWidth, int pictureHeight)
{
    if (pictureWidth <= 0 || pictureHeight <= 0)
        return wxSize(targetWidth, targetHeight);
    // Integer arithmetic, so that a side that fits exactly is never a pixel short.
    long long width = targetWidth, height = targetHeight;
    // Cross-multiplied ratio test. Example: target 100x100 with picture 50x200 gives 20000 > 5000,
    // so width = 100*50/200 = 25 and height stays 100.
    if (width * pictureHeight <= height * pictureWidth)
        height = width * pictureHeight / pictureWidth;
    else
        width = height * pictureWidth / pictureHeight;
    return wxSize(static_cast<int>(width), static_cast<int>(height));
}

std::vector<wxRect> PatternTiles(int left, int top, int right, int bottom, int tileWidth, int tileHeight)
{
    std::vector<wxRect> tiles;
    if (tileWidth <= 0 || tileHeight <= 0 || right < left || bottom < top)
        return tiles;
    // The extra column and row cover the remainder: left 0, right 250, tileWidth 100 gives 3
    // columns at 0, 100 and 200.
    int columns = (right - left) / tileWidth + 1;
    int rows = (bottom - top) / tileHeight + 1;
    for (int row = 0; row < rows; ++row)
    {
        for (int column = 0; column < columns; ++column)
            tiles.emplace_back(left + column * tileWidth, top + row * tileHeight, tileWidth, tileHeight);
    }
    return tiles;
}

wxString& CutTextToWidth(wxString& text, int width, const std::function<int(const wxString&)>& textWidth,
                         int ellipsisWidth)
{
    const wxString ellipsis = "...";
    if (ellipsisWidth < 0)
        ellipsisWidth = textWidth(ellipsis);
    if (width < ellipsisWidth)
    {
        text.clear();
        return text;
    }
    // Two pixels of margin are kept beyond the measured width, for the whole text and for a cut
    // one alike.
    if (textWidth(text) <= width - 2)
        return text;
    // The longest prefix that leaves room for "..." (shorter than the text,
    // which did not fit); widths grow with the prefix.
    size_t fits = 0;
    size_t tooLong = text.length();
    // Invariant: a prefix of length fits fits, and one of length tooLong does not.
    while (tooLong - fits > 1)
    {
        const size_t middle = fits + (tooLong - fits) / 2;
        if (textWidth(text.Left(middle)) <= width - ellipsisWidth - 2)
            fits = middle;
        else
            tooLong = middle;
    }
    text.Truncate(fits);
    // When not even one character fits beside the ellipsis, the result is empty rather than a bare
    // "...".
    if (!text.empty())
        text += ellipsis;
    return text;
}

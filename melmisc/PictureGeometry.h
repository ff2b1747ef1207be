#pragma once

// The geometry of drawing pictures, apart from any window: fitting with kept
// proportions, tiling a rectangle and shortening a text to a pixel width.

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>
#include <vector>

// The largest size of a picture's proportions that fits into the target (the
// smaller of the two scale ratios; truncated).
wxSize FitPictureSize(int targetWidth, int targetHeight, int pictureWidth, int pictureHeight);

// Tiles of a picture of tileWidth x tileHeight covering (left, top)-(right,
// bottom), row by row; the last ones reach beyond the edge and are cut by the
// caller's clipping. Empty for a tile without size.
std::vector<wxRect> PatternTiles(int left, int top, int right, int bottom, int tileWidth, int tileHeight);

// Shortens text to fit width pixels, measured by textWidth: empty when "..."
// does not fit; unchanged when the text fits in width - 2; otherwise cut and
// ended with "...". ellipsisWidth, when known (0 or more), spares measuring
// "..." again. A cut measures about log2(length) prefixes, not every one.
wxString& CutTextToWidth(wxString& text, int width, const std::function<int(const wxString&)>& textWidth,
                         int ellipsisWidth = -1);

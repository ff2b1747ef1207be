#pragma once

// What the current CD's track grid shows in each column and how an edited
// cell goes back into the record: one table per field id of a column list.
// It knows no window, so the rules are tested without a display.

#include <wx/string.h>

class CCD;
class CDataBase;
class CVirtualCD;

// One column of the track grid.
struct SGridColumn
{
    unsigned field = 0;
    unsigned long flags = 0; // bit 0: edited in place
    int editWidth = 0;       // longest text of the in-place edit
    wxString header;         // empty for a picture column
    int headerImage = -1;    // picture of the header (image list index), -1 none
    wxString toolTip;
};

class CTrackGridColumns
{
public:
    // Pictures of the grid's image list.
    static constexpr int kLyricsPicture = 0;
    static constexpr int kRecordedFilePicture = 1;

    // The column of a field id; the header comes from the catalog's name of
    // the field (db may be null: no header text).
    static SGridColumn Describe(unsigned field, bool sampler, const CDataBase* db);
    // The artist column is editable only on a sampler.
    static unsigned long ArtistFlags(bool sampler) { return sampler ? 3 : 2; }

    // The text of the cell of a track (0-based).
    static wxString CellText(unsigned field, CCD& cd, const CVirtualCD& disc, int track);
    // The picture value of the cell: 0 none, n picture n - 1.
    static int CellImage(unsigned field, CCD& cd, int track);
    // The cell format: the catalog's type of a track user field, else 0.
    static int CellFormat(unsigned field, const CDataBase* db);

    // Takes a cell's text into the record. The track artist is taken only
    // when trackArtists is set (the CD was a sampler before and after).
    // Fields the grid only shows are left alone.
    static void StoreCell(unsigned field, CCD& cd, int track, const wxString& text, bool trackArtists);
};

#pragma once

// One CD as another CD program kept it, read by an import reader and written
// into the catalog by CCatalogImport. Texts are already decoded.

#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <vector>

struct SImportTrack
{
    wxString title;
    wxString comment;
    std::uint32_t lengthMS = 0; // 0: unknown
};

struct SImportDisc
{
    // Where the disc came from (ini section, archive entry), for messages.
    wxString source;
    // The catalog's identity text of the disc; empty when the source gives no
    // table of contents (the CD is then imported without a disc link).
    wxString identity;
    wxString artist;
    wxString title;
    wxString comment;
    wxString category;
    std::uint32_t totalMS = 0; // 0: unknown
    std::vector<SImportTrack> tracks;
};

// Readers hand each disc to a sink as soon as it is read; false from the sink
// stops the reader.
using ImportDiscSink = std::function<bool(SImportDisc&& disc)>;

// A disc of the source that the catalog holds already, and what made it the
// same: the table of contents (the catalog CD may then have another artist
// and title) or artist, title and track count.
struct SImportDuplicate
{
    wxString artist; // as imported
    wxString title;
    wxString catalogArtist; // of the catalog's CD
    wxString catalogTitle;
    bool sameTableOfContents = false;
};

// Asked for each such disc; the answer is one of CCatalogImport::EAnswer.
using ImportAskDuplicate = std::function<int(const SImportDuplicate& duplicate)>;

// What a reader tells its caller.
struct SImportReadResult
{
    bool ok = false;      // false: the source is damaged or unreadable as a whole
    bool stopped = false; // the sink asked to stop
    long discs = 0;       // discs handed to the sink
    long skipped = 0;     // entries that were no disc or a bad one
    wxString error;       // why ok is false
    wxString record;      // the record (section, entry) where it failed
};

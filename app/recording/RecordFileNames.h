#pragma once

// The names of recorded files: the three naming formats of digital
// extraction (by title, numbered, free format with placeholders), the fixed
// rule of the sound-card path and the name of an A-B span, and the example
// the free-format dialog shows. Every part that comes from the catalog, an
// archive or the user is filtered, so a name never leaves the target folder.

#include <wx/string.h>

#include <set>

class CCD;

// The naming formats, stored as the ids of the folder page's radio buttons.
enum ERecordFileFormat
{
    kRecordNameByTitle = 1428,
    kRecordNameNumbered = 1429,
    kRecordNameFreeFormat = 1430,
};

// What a name depends on besides the CD.
struct SRecordNaming
{
    int nameFormat = kRecordNameByTitle; // "LastRecordFileFormat"
    wxString freeFormat;                 // "RecordNameFreeFormat"
    wxString recordPath;                 // ends in a separator
    wxString recordPrefix;
    bool filesWithArtist = true; // RecordFilesWithArtist
    int targetFormat = 0;        // FileFormat: 0 WAV
};

class CRecordFileNames
{
public:
    // The default free format the recorder reads.
    static const char* const kDefaultFreeFormat;

    // The name of a track copied by digital extraction (1-based track number).
    static wxString GetDirectName(const SRecordNaming& naming, const CCD& cd, int trackNumber);
    // The name of a track recorded through the sound card.
    static wxString GetSoundCardName(const wxString& recordPath, const wxString& prefix, const CCD& cd,
                                     int trackNumber);
    // The name of a recorded A-B span.
    static wxString GetABSpanName(const wxString& recordPath, const wxString& prefix);

    // The free format with its placeholders replaced for a track (unfiltered).
    static wxString ExpandFreeFormat(const wxString& format, const CCD& cd, int trackNumber);
    // What the free-format dialog shows for format on this CD (filtered).
    static wxString GetFreeFormatExample(const wxString& format, const CCD& cd);

    // The artist a track is credited to: the track's own on a sampler, the
    // CD's otherwise.
    static wxString GetCreditedArtist(const CCD& cd, int trackIndex);
    // The length as "mm'ss".
    static wxString FormatTrackLength(long ms);

    // path with extension in place of the ".wav" the program added (or of
    // extension itself); any other dot belongs to the name and stays.
    static wxString ReplaceAddedExtension(const wxString& path, const wxString& extension);
    // name, or when used (the names given earlier in the same run) already
    // holds it, the name numbered " (2)", " (3)" ... before its ".wav".
    // Names that differ only by the ".wav" count as equal, since their
    // compressed files would be.
    static wxString MakeUnique(const wxString& name, const std::set<wxString>& used);
    // The form of a name that MakeUnique compares.
    static wxString UniqueKey(const wxString& name);
    // Bytes a file name keeps free for what the run adds to it later (the
    // numbering, the compressed file's extension).
    static constexpr std::size_t kNameReserve = 16;
    // path with its file name shortened, on a character boundary of its
    // UTF-8 form and keeping a ".wav" extension, so that the name and
    // kNameReserve bytes fit the longest name the folder allows.
    static wxString FitToFolder(const wxString& path);
};

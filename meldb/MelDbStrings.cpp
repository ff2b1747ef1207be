/*
 * Finds the user-facing texts of the catalog library by numeric id, first in the program's own
 * string table, then in the built-in English table below. An id found in neither gives an empty
 * text.
 */
#include "MelDbStrings.h"

#include "melmisc/AppServices.h"

#include <iterator>

namespace
{
// One fallback entry: a string id and its English text in UTF-8.
struct SText
{
    unsigned id;
    const char* english;
};

// MelDbText searches this table from the top, so if an id appears twice only its first entry
// counts. The bare numbers are field names at 7100 plus the field id: CD fields 1..12 are
// 7101..7112, track fields 100..111 are 7200..7211. Texts holding %s, %d or %ld are
// wxString::Format patterns, so a translation must keep their placeholders in the same order and
// of the same kind.
const SText kTexts[] = {
    {IDS_PROGRESS_TITLE, "Please wait..."},
    {IDS_GROUP_SOLO, "Solo artist"},
    {IDS_GROUP_BAND, "Group"},
    {IDS_GROUP_ORCHESTRA, "Orchestra"},
    {IDS_SEX_FEMALE, "Female"},
    {IDS_SEX_MALE, "Male"},
    {IDS_NOT_SPECIFIED, "not specified"},
    {IDS_SEX_MIXED, "Mixed"},
    {IDS_DB_NOT_FOUND, "The catalog '%s' does not exist."},
    {IDS_DB_NOT_CATALOG, "The file '%s' cannot be opened as a catalog."},
    {IDS_DB_INCOMPLETE, "The catalog '%s' lacks parts the program needs (%s). It is not opened."},
    {7101, "Total length"},
    {7102, "Tracks"},
    {7103, "CD set"},
    {7104, "Sampler"},
    {7105, "Artist"},
    {7106, "CD title"},
    {7107, "Category"},
    {7108, "Date"},
    {7109, "CD codes"},
    {7110, "CD comment"},
    {7111, "Archive number"},
    {7112, "Medium"},
    {IDS_FIELD_CD_USER, "CD field %d"},
    {7200, "Track artist"},
    {7201, "Title"},
    {7202, "Length"},
    {7203, "No."},
    {7204, "BPM"},
    {7205, "Codes"},
    {7206, "Comment"},
    {7209, "Lyrics"},
    {7210, "Recorded file"},
    {7211, "Sound file"},
    {IDS_FIELD_TRACK_USER, "Track field %d"},
    {IDS_SORT_ASCENDING, "ascending"},
    {IDS_SORT_DESCENDING, "descending"},
    {IDS_SORT_TITLE, "Sortieren"},
    {IDS_SORT_NONE, "<none>"},
    {IDS_YES, "Yes"},
    {IDS_NO, "No"},
    {IDS_RANGE_FROM, "%s: from %s"},
    {IDS_RANGE_TO, "%s: to %s"},
    {IDS_RANGE_FROM_TO, "%s: %s to %s"},
    {IDS_SQL_EMPTY, "The statement is empty."},
    {IDS_SQL_MORE_THAN_ONE, "Only one statement can be run at a time."},
    {IDS_SQL_NOT_READ_ONLY, "Only statements that read the catalog can be run."},
    {IDS_SQL_ERROR, "The statement cannot be run:\n%s"},
    {IDS_IMPORT_BAD_LINE, "A line of the file is damaged."},
    {IDS_IMPORT_BAD_TRACK_COUNT, "The number of tracks of a CD is missing or out of range."},
    {IDS_IMPORT_INCOMPLETE, "The entry of a CD is incomplete; the file may have been cut short."},
    {IDS_IMPORT_FAILED, "'%s' could not be imported.\n%s\nRecord: %s\n\nThe catalog has not been changed."},
    {IDS_IMPORT_DONE, "Import of '%s' finished.\n\nCDs added: %ld\nCDs replaced: %ld\nCDs already in the catalog, skipped: %ld\nDamaged or unknown entries, skipped: %ld\nTexts cut to the length the catalog holds: %ld"},
    {IDS_IMPORT_NO_FILE, "The file '%s' does not exist or cannot be read."},
    {IDS_IMPORT_TOO_BIG, "The file is too large for an import."},
    {IDS_IMPORT_ST_UNSUPPORTED, "'%s' cannot be imported: catalogs of the predecessor (*.st) are not supported."},
    {IDS_IMPORT_MDB_UNSUPPORTED, "'%s' cannot be imported: DeluxeCD databases (*.mdb) are not supported."},
    {IDS_IMPORT_ARCHIVE_DAMAGED, "The archive is damaged (%s)."},
    {IDS_IMPORT_TOO_MANY, "The archive holds more than %ld entries."},
    {IDS_IMPORT_WRITE_FAILED, "A CD could not be written to the catalog."},
    {IDS_IMPORT_READ_ONLY, "The catalog is open for reading only."},
    {IDS_IMPORT_CANCELLED, "The import of '%s' was cancelled. The catalog has not been changed."},
    {IDS_IMPORT_PROGRESS, "Importing '%s': %ld CDs so far"},
    {IDS_IMPORT_NO_ARCHIVE_LIBRARY, "The archive cannot be read: the archive library (libarchive) could not be loaded."},
};
} // namespace

wxString MelDbText(unsigned id)
{
    // The program's table wins; an empty text from it counts as not found, so the English entry is
    // used instead.
    if (IAppServices* app = GetAppServices())
    {
        wxString text = app->LoadString(id);
        if (!text.empty())
            return text;
    }
    // Linear search; the text is converted from UTF-8 so non-ASCII characters come through intact.
    for (const SText& t : kTexts)
        if (t.id == id)
            return wxString::FromUTF8(t.english);
    // An id known to neither source.
    return wxString();
}

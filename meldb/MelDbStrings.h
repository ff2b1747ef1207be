#pragma once

// Texts of the catalog library. They live in the program's string table
// (app/res/strings/meldb.inc); the English text here serves when no program
// is around to ask (tools, tests).

#include <wx/string.h>

enum EMelDbString : unsigned
{
    IDS_DB_NOT_FOUND = 7060,
    IDS_DB_NOT_CATALOG = 7061,
    IDS_DB_INCOMPLETE = 7062,
    IDS_GROUP_SOLO = 7051,
    IDS_GROUP_BAND = 7052,
    IDS_GROUP_ORCHESTRA = 7053,
    IDS_SEX_FEMALE = 7054,
    IDS_SEX_MALE = 7055,
    IDS_NOT_SPECIFIED = 7056,
    IDS_SEX_MIXED = 7057,
    IDS_FIELD_CD_BASE = 7100,    // + CD field id 1..12
    IDS_FIELD_CD_USER = 7150,    // "CD field %d"
    IDS_FIELD_TRACK_BASE = 7100, // + track field id 100..111
    IDS_FIELD_TRACK_USER = 7250, // "Track field %d"
    IDS_PROGRESS_TITLE = 7046,
    IDS_SORT_ASCENDING = 7300,
    IDS_SORT_DESCENDING = 7301,
    IDS_SORT_TITLE = 7302,
    IDS_SORT_NONE = 7303,
    IDS_YES = 7304,
    IDS_NO = 7305,
    IDS_RANGE_FROM = 7306,
    IDS_RANGE_TO = 7307,
    IDS_RANGE_FROM_TO = 7308,
    IDS_SQL_EMPTY = 7320,
    IDS_SQL_MORE_THAN_ONE = 7321,
    IDS_SQL_NOT_READ_ONLY = 7322,
    IDS_SQL_ERROR = 7323,
    IDS_IMPORT_BAD_LINE = 7400,
    IDS_IMPORT_BAD_TRACK_COUNT = 7401,
    IDS_IMPORT_INCOMPLETE = 7402,
    IDS_IMPORT_FAILED = 7403,
    IDS_IMPORT_DONE = 7404,
    IDS_IMPORT_NO_FILE = 7405,
    IDS_IMPORT_TOO_BIG = 7406,
    IDS_IMPORT_ST_UNSUPPORTED = 7407,
    IDS_IMPORT_MDB_UNSUPPORTED = 7408,
    IDS_IMPORT_ARCHIVE_DAMAGED = 7409,
    IDS_IMPORT_TOO_MANY = 7410,
    IDS_IMPORT_WRITE_FAILED = 7411,
    IDS_IMPORT_READ_ONLY = 7412,
    IDS_IMPORT_CANCELLED = 7413,
    IDS_IMPORT_NO_ARCHIVE_LIBRARY = 7414,
    IDS_IMPORT_PROGRESS = 7415
};

// The text of an id in the program's language.
wxString MelDbText(unsigned id);

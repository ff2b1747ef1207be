#pragma once

// The cover editor's own string table. Its texts are German only, whatever
// the program's language; its message boxes take their captions from here.

#include <wx/string.h>

enum EJackoraString : unsigned
{
    IDS_JK_PICTURE_FILTER = 21446,
    IDS_JK_DEFAULT_LAYOUT = 23446,
    IDS_JK_SAMPLER_LAYOUT = 23447,
    IDS_JK_USER_DEFINED = 24446,
    IDS_JK_FORMAT_FILE = 24447,
    IDS_JK_NO_TEMPLATES_CAPTION = 24448,
    IDS_JK_NO_TEMPLATES_1 = 24449,
    IDS_JK_NO_TEMPLATES_2 = 24450,
    IDS_JK_LOAD_FAILED = 24451,
    IDS_JK_SAVE_FAILED = 24452,
    IDS_JK_ERROR_CAPTION = 24453,
    // Our own additions: why a layout file was refused, and the entry checks
    // of the free-position dialog.
    IDS_JK_FILE_UNREADABLE = 24460,
    IDS_JK_FILE_NOT_LAYOUT = 24461,
    IDS_JK_FILE_DAMAGED = 24462,
    IDS_JK_FILE_NOT_WRITTEN = 24463,
    IDS_JK_PICTURE_NOT_DECODED = 24464,
    IDS_JK_ENTER_INTEGER = 24470,
    IDS_JK_ENTER_INTEGER_RANGE = 24471,
};

// The text of an id; empty for an id the table does not hold.
wxString JackoraText(unsigned id);

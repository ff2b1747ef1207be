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
    IDS_JK_PROGRAM_FOLDER = 24465,
    IDS_JK_PICTURE_NOT_DECODED = 24464,
    IDS_JK_ENTER_INTEGER = 24470,
    IDS_JK_ENTER_INTEGER_RANGE = 24471,
    // The editor window.
    IDS_JK_ZOOM = 24454,
    IDS_JK_CAPTION_NUMBER = 22446,
    IDS_JK_CAPTION_ARTIST = 22447,
    IDS_JK_CAPTION_TITLE = 22448,
    IDS_JK_CAPTION_USER1 = 22449,
    IDS_JK_CAPTION_USER2 = 22450,
    IDS_JK_CAPTION_USER4 = 22451,
    IDS_JK_CAPTION_USER3 = 22452,
    IDS_JK_CAPTION_USER5 = 22453,
    IDS_JK_CAPTION_DASH = 22454,
    IDS_JK_CAPTION_BPM = 22455,
    IDS_JK_CAPTION_COMMENT = 22456,
    IDS_JK_CAPTION_LENGTH = 22457,
    IDS_JK_CAPTION_CODES = 21447,
    IDS_JK_USER_FIELD_ITEM1 = 25446, // to 25450
    IDS_JK_TITLE = 20000,
    // Our own additions: the question before unsaved changes are lost, and a
    // window that could not be made.
    IDS_JK_SAVE_CHANGES = 24480,
    IDS_JK_NO_WINDOW = 24481,
    IDS_JK_PRINT_FAILED = 24482,
};

// The text of an id; empty for an id the table does not hold.
wxString JackoraText(unsigned id);

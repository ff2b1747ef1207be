#pragma once

// Command ids of the main program's menus (one numbering for menus,
// accelerators and status prompts).
enum ECommandId
{
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_SAVE_AS = 57604,
    ID_FILE_CLOSE_CATALOG = 32930,
    ID_COMPACT_CATALOG = 32879,
    ID_REPAIR_CATALOG = 32880,
    ID_CATALOG_MEDIA = 32860,
    ID_CATALOG_CODES = 32774,
    ID_CATALOG_CATEGORIES = 32776,
    ID_CATALOG_CHANGE_CODES = 32775,
    ID_CATALOG_ARTISTS = 32950,
    ID_CATALOG_CDSETS = 32951,
    ID_LENDING_MANAGER = 32957,
};

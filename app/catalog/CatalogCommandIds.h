#pragma once

// Command ids of the catalog window's menu, accelerators and toolbar.
// wx takes menu ids below 32767 only: the program's ids from 32768 on are
// moved down by 16384 (32986 is 16602).
enum ECatalogCommandId
{
    ID_CAT_QUICK_SEARCH = 16602,
    ID_CAT_FILTER = 1108,
    ID_CAT_CLEAR_FILTER = 1147,
    ID_CAT_SORT = 1117,
    ID_CAT_IMPORT = 16513,
    ID_CAT_EXPORT = 16509,
    ID_CAT_PRINT = 1217,
    ID_CAT_CLOSE = 16512,
    ID_CAT_CD_SHOW = 16510,
    ID_CAT_PROPERTIES = 16600,
    ID_CAT_DELETE = 1044,
    ID_CAT_LENT = 16575,
    ID_CAT_UPLOAD = 16640,
    ID_CAT_DELETE_WAVE = 16524,
    ID_CAT_PLAY_TRACK = 1135,
    ID_CAT_STOP_TRACK = 16520,
    ID_CAT_PRINT_COVER = 16586,
    ID_CAT_ARTIST_OVERVIEW = 16615,
    ID_CAT_CD_LIST = 16503,
    ID_CAT_TRACK_LIST = 16504,
    ID_CAT_COVER = 1033,
    ID_CAT_LYRICS = 16579,
    ID_CAT_CANCEL = 16589,
    ID_CAT_REFRESH = 1139,
    ID_CAT_CHOOSE_COLUMNS = 16580,
    ID_CAT_EDIT_LABEL = 1067,
    ID_CAT_COUNT_PANE = 2002,
};

// Control ids of the catalog view.
enum ECatalogControlId
{
    IDC_CAT_TREE = 1365,
    IDC_CAT_EDITOR_PLACE = 1367,
    IDC_CAT_GRID = 1318,
};

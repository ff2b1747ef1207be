#pragma once

#include "ui/CommandIds.h"

// Command ids of the catalog window's menu, accelerators and toolbar, by
// their historic numbers (MelCommandId moves those wx cannot take).
enum ECatalogCommandId
{
    ID_CAT_QUICK_SEARCH = MelCommandId(32986),
    ID_CAT_FILTER = MelCommandId(1108),
    ID_CAT_CLEAR_FILTER = MelCommandId(1147),
    ID_CAT_SORT = MelCommandId(1117),
    ID_CAT_IMPORT = MelCommandId(32897),
    ID_CAT_EXPORT = MelCommandId(32893),
    ID_CAT_PRINT = MelCommandId(1217),
    ID_CAT_CLOSE = MelCommandId(32896),
    ID_CAT_CD_SHOW = MelCommandId(32894),
    ID_CAT_PROPERTIES = MelCommandId(32984),
    ID_CAT_DELETE = MelCommandId(1044),
    ID_CAT_DELETE_CONTEXT = MelCommandId(32983), // the context menu's Delete
    ID_CAT_LENT = MelCommandId(32959),
    ID_CAT_UPLOAD = MelCommandId(33024),
    ID_CAT_DELETE_WAVE = MelCommandId(32908),
    ID_CAT_PLAY_TRACK = MelCommandId(1135),
    ID_CAT_STOP_TRACK = MelCommandId(32904),
    ID_CAT_PRINT_COVER = MelCommandId(32970),
    ID_CAT_ARTIST_OVERVIEW = MelCommandId(32999),
    ID_CAT_CD_LIST = MelCommandId(32887),
    ID_CAT_TRACK_LIST = MelCommandId(32888),
    ID_CAT_COVER = MelCommandId(1033),
    ID_CAT_LYRICS = MelCommandId(32963),
    ID_CAT_CANCEL = MelCommandId(32973),
    ID_CAT_REFRESH = MelCommandId(1139),
    ID_CAT_CHOOSE_COLUMNS = MelCommandId(32964),
    ID_CAT_EDIT_LABEL = MelCommandId(1067),
    ID_CAT_COUNT_PANE = MelCommandId(2002),
};

// Control ids of the catalog view.
enum ECatalogControlId
{
    IDC_CAT_TREE = 1365,
    IDC_CAT_EDITOR_PLACE = 1367,
    IDC_CAT_GRID = 1318,
};

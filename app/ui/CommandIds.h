#pragma once

// The one table of the main program's command ids (menus, accelerators,
// toolbars, status prompts). Each command keeps its historic number, which
// is also the id of its prompt string; MelCommandId moves the numbers wx
// cannot take as window ids (32768 and above, which it refuses, and its own
// standard ids 5000-5199, which its frames and document manager handle)
// into free ranges of ours. The plug-in entries keep the host's own
// numbers (CPlugInManager::kFirstCommand + n).

constexpr int MelCommandId(int number)
{
    if (number >= 5000 && number < 5200)
        return number + 10000;
    if (number == 5300)
        return 15300;
    if (number >= 32768 && number < 33100)
        return number - 32768 + 16000;
    if (number >= 57344 && number < 57700)
        return number - 57344 + 17000;
    if (number >= 59136 && number < 59400)
        return number - 59136 + 18000;
    return number;
}

// The historic number of a command id (its prompt string's id).
constexpr int CommandNumber(int id)
{
    if (id >= 15000 && id < 15200)
        return id - 10000;
    if (id == 15300)
        return 5300;
    if (id >= 16000 && id < 16332)
        return id - 16000 + 32768;
    if (id >= 17000 && id < 17356)
        return id - 17000 + 57344;
    if (id >= 18000 && id < 18264)
        return id - 18000 + 59136;
    return id;
}

enum ECommandId
{
    // File
    ID_FILE_NEW = MelCommandId(57600),
    ID_FILE_OPEN = MelCommandId(57601),
    ID_FILE_SAVE = MelCommandId(57603), // the current CD
    ID_FILE_SAVE_AS = MelCommandId(57604),
    ID_FILE_CLOSE_CATALOG = MelCommandId(32930),
    ID_COMPACT_CATALOG = MelCommandId(32879),
    ID_REPAIR_CATALOG = MelCommandId(32880),
    ID_IMPORT = 116,
    ID_EXPORT = 153,
    ID_SEND_CATALOG = MelCommandId(32952),
    ID_UPLOAD_CATALOG = MelCommandId(33020),
    ID_PRINT_CURRENT_CD = MelCommandId(32947),
    ID_PRINT_CATALOG = MelCommandId(32772),
    ID_PAGE_SETUP = 186,
    ID_FILE_PRINT_PREVIEW = MelCommandId(57609),
    ID_FILE_PRINT_SETUP = MelCommandId(57606),
    ID_FILE_MRU_FILE1 = MelCommandId(57616),
    ID_APP_EXIT = MelCommandId(57665),

    // View
    ID_VOLUME_WINDOW = MelCommandId(32857),
    ID_CD_SIGNAL = MelCommandId(32872),
    ID_GRAPHIC_EQUALIZER = 156,
    ID_FREQUENCY_ANALYZER = MelCommandId(32881),
    ID_CD_COVER = MelCommandId(32783),
    ID_LYRICS = MelCommandId(32911),
    ID_PLUGINS_CUSTOMIZE = MelCommandId(32962),
    ID_VOLUME_MASTER = MelCommandId(33016),
    ID_VOLUME_WAVE = MelCommandId(33017),
    ID_VOLUME_CDAUDIO = MelCommandId(33018),
    ID_VOLUME_LINEIN = MelCommandId(33019),
    // The drive menu entry, and the toolbars' drive combo box. The frame
    // hands the combo's wxEVT_COMBOBOX to the active main view: GetInt() is
    // the chosen entry, GetExtraLong() 1 for the last one (the virtual CD).
    ID_DRIVE = MelCommandId(32790),
    ID_VIRTUAL_CD = MelCommandId(33011),
    ID_SMALL_PLAYER = 187,
    ID_ALWAYS_ON_TOP = 1310, // the mini player's menu
    ID_VIEW_STATUS_BAR = MelCommandId(59393),
    ID_GRID_LINES = MelCommandId(32819),
    ID_VIEW_TOOLBARS = MelCommandId(59392),
    ID_TOGGLE_MENU = MelCommandId(32910),
    // The big player shown or hidden (toolbar).
    ID_SHOW_CD_PLAYER = MelCommandId(33013),
    // The colours page of the options (right-button menu of the player).
    ID_PROPERTIES = 304,

    // Catalog
    ID_EDIT_CATALOG = 147,
    ID_CATALOG_CODES = MelCommandId(32774),
    ID_CATALOG_CHANGE_CODES = MelCommandId(32775),
    ID_CATALOG_CATEGORIES = MelCommandId(32776),
    ID_CATALOG_MEDIA = MelCommandId(32860),
    ID_CATALOG_FIELDS = MelCommandId(32862),
    ID_CATALOG_ARTISTS = MelCommandId(32950),
    ID_CATALOG_CDSETS = MelCommandId(32951),
    ID_FIND_CD = MelCommandId(32877),
    ID_FIND_TRACK = MelCommandId(32876),

    // CD
    ID_TRACK_INFO = 184,
    ID_CD_INFO = 185,
    ID_ASSIGN_CD = 177,
    ID_ARCHIVE_SEARCH_CD = MelCommandId(32948),
    ID_ARCHIVE_UPLOAD_CD = MelCommandId(32985),
    ID_ARCHIVE_RUN_QUEUE = MelCommandId(32997),
    ID_NEW_CD = 175,
    ID_VCD_ADD_TRACKS = MelCommandId(32989),
    ID_VCD_CHOOSE_FOLDER = MelCommandId(32990),
    ID_VCD_PLAY_SETTINGS = MelCommandId(32995),
    ID_VCD_MOVE_UP = MelCommandId(33001),
    ID_VCD_MOVE_DOWN = MelCommandId(33002),
    ID_VCD_DELETE_MARKED = MelCommandId(32992),
    ID_VCD_SHUFFLE_ORDER = MelCommandId(33026),
    ID_VCD_SAVE = MelCommandId(32993),
    ID_VCD_LOAD = MelCommandId(32994),
    ID_SELECT_ALL_TRACKS = MelCommandId(5300),
    ID_GRID_PLAY = 537,                                  // Play of the track grid's menu
    ID_CUSTOMIZE_TRACK_FIELDS = MelCommandId(32821),     // the grid's columns

    // Functions
    ID_PLAY = 1300,
    ID_PAUSE = 1301,
    ID_STOP = 1302,
    ID_PREVIOUS_TRACK = MelCommandId(32780),
    ID_NEXT_TRACK = MelCommandId(32779),
    ID_REWIND = 250,
    ID_FAST_FORWARD = 249,
    ID_EJECT = 1309,
    ID_LAP_REMAIN = 1311,
    ID_SHUFFLE = 1312,
    ID_REPEAT = 1313,
    ID_INTRO = 1314,
    ID_AB = 1315,
    ID_AB_EDIT = MelCommandId(32878),
    ID_RECORD = MelCommandId(32778),
    ID_PROGRAM = 1316,
    ID_FAST_JUMP = 1317,
    ID_INDEX = 1318,
    ID_PROGRAM_EDIT = 1319,
    ID_DELETE_PROGRAM = 379,
    // The current-CD panel's button for the title information's fields.
    ID_CUSTOMIZE_TITLE = MelCommandId(32821),
    // "Multiple CD program" of the toolbar: no effect.
    ID_MULTI_CD_PROGRAM = MelCommandId(32864),
    // Track n of the track lists: ID_TRACK_BASE + n, n from 1 to kMaxMenuTracks.
    ID_TRACK_BASE = MelCommandId(5000),

    // Extras
    ID_STATISTICS = MelCommandId(32873),
    ID_LENDING_MANAGER = MelCommandId(32957),
    ID_PRINT_COVER = MelCommandId(32949),
    ID_SQL_QUERY = MelCommandId(32996),
    ID_CDEXTRA_INFO = MelCommandId(32869),
    ID_OPTIONS = MelCommandId(32773),
    ID_CUSTOMIZE = MelCommandId(32791),
    // User tool i: ID_TOOL_FIRST + i, i from 0 to 19.
    ID_TOOL_FIRST = MelCommandId(5100),

    // Window
    ID_WINDOW_NEW = MelCommandId(57648),
    ID_WINDOW_ARRANGE = MelCommandId(57649),
    ID_WINDOW_CASCADE = MelCommandId(57650),
    ID_WINDOW_TILE_HORZ = MelCommandId(57651),
    ID_WINDOW_TILE_VERT = MelCommandId(57652),

    // Help
    ID_HELP_CONTENTS = MelCommandId(32848),
    ID_HELP_SEARCH = 131,
    ID_HOMEPAGE = MelCommandId(32870),
    ID_TIPS = 600,
    ID_APP_ABOUT = MelCommandId(57664),
    ID_HELP_INDEX = MelCommandId(57666),
    ID_HELP_USING = MelCommandId(57668),
    ID_CONTEXT_HELP = MelCommandId(57669),
    ID_HELP = MelCommandId(57670),
    ID_DEFAULT_HELP = MelCommandId(57671),

    // Tray
    ID_RESTORE = MelCommandId(32830),

    // Status bar panes
    ID_INDICATOR_SOUNDFILE = 2000,
    ID_INDICATOR_CHECK = 2001,
    ID_INDICATOR_CAPS = MelCommandId(59137),
    ID_INDICATOR_NUM = MelCommandId(59138),
    ID_INDICATOR_CLOCK = 248,
};

// The user tools that the Extras menu lists and starts.
constexpr int kMaxTools = 20;
// Tracks listed in menus: two digits, so track commands never reach the
// tools' numbers.
constexpr int kMaxMenuTracks = 99;

static_assert(ID_TRACK_BASE + kMaxMenuTracks < ID_TOOL_FIRST);
static_assert(CommandNumber(ID_VIEW_STATUS_BAR) == 59393 && CommandNumber(ID_TOOL_FIRST + 19) == 5119);
static_assert(ID_INDICATOR_NUM < 32768 && ID_UPLOAD_CATALOG < 32768);

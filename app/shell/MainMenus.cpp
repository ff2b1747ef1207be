/*
 * Builds the menus as plain SMenuItem trees and turns them into wx objects. Small helpers (Cmd,
 * Sep, Pop) make each entry, and the menu functions return a fresh tree on every call.
 * MainAccelerators lists the key bindings that the menu texts show after their tab. BuildMenuBar
 * and BuildMenu walk a tree recursively: each command's label passes through MenuLabelForWx, and
 * its help text comes from a PromptSource. MakeAcceleratorTable converts the key list, and nothing
 * here keeps state between calls.
 */
#include "shell/MainMenus.h"

#include "ui/CommandIds.h"

#include <wx/accel.h>
#include <wx/menu.h>

namespace
{
// A plain command entry. Its text is read as UTF-8, which the umlauts in the literals need, and a
// checkable entry becomes a check item in BuildMenu.
SMenuItem Cmd(int id, const char* text, bool checkable = false)
{
    SMenuItem item;
    item.id = id;
    item.text = wxString::FromUTF8(text);
    item.checkable = checkable;
    return item;
}

// Only the kind is set; BuildMenu reads neither the id nor the text of a separator.
SMenuItem Sep()
{
    SMenuItem item;
    item.kind = SMenuItem::Separator;
    return item;
}

// A popup holds its children by value, moved in. A top-level popup's text becomes its title in the
// menu bar.
SMenuItem Pop(const char* text, std::vector<SMenuItem> children)
{
    SMenuItem item;
    item.kind = SMenuItem::Popup;
    item.text = wxString::FromUTF8(text);
    item.children = std::move(children);
    return item;
}

// Both menu bars use it, so their Help menus stay identical. In a label, '&&' stands for a single
// ampersand.
SMenuItem HelpPopup()
{
    return Pop("&Hilfe", {Cmd(ID_HELP_CONTENTS, "&Inhalt"), Cmd(ID_HELP_SEARCH, "&Suchen..."), Sep(),
                          Cmd(ID_HOMEPAGE, "&World wide web (WWW)..."), Sep(), Cmd(ID_TIPS, "&Tips && Tricks..."),
                          Cmd(ID_APP_ABOUT, "&Über Melvora 2001...")});
}

// Holds only the customize entry. It sits at index 2 of each View popup, the position
// kPlugInsPopupInView names, so any entry added before it shifts that index.
SMenuItem PlugInsPopup()
{
    return Pop("&Plug-ins", {Cmd(ID_PLUGINS_CUSTOMIZE, "&Anpassen...")});
}

SMenuItem TrackPopup()
{
    // Carries a single entry for track 1 (ID_TRACK_BASE + 1). The Funktionen popup and the tray
    // menu both use it.
    return Pop("&Lied", {Cmd(ID_TRACK_BASE + 1, "1")});
}
} // namespace

// The top-level order is Datei, Ansicht, Extras, Hilfe. That makes Extras popup 2, and its two
// entries put the first tool at index 2, matching kExtrasPopupWithoutCatalog and
// kFirstToolWithoutCatalog. Adding entries before those points means changing the constants.
// 'Letzte Datei' is the entry whose place the recent catalogs take.
std::vector<SMenuItem> MenuWithoutCatalog()
{
    return {
        Pop("&Datei",
            {Cmd(ID_FILE_NEW, "Katalog &neu...\tStrg+N"), Cmd(ID_FILE_OPEN, "Katalog ö&ffnen...\tStrg+O"), Sep(),
             Pop("&Datenbank-Dienstprogramme", {Cmd(ID_COMPACT_CATALOG, "Katalog &reparieren und &komprimieren...")}),
             Sep(), Cmd(ID_FILE_PRINT_SETUP, "Drucker&einrichtung..."), Sep(), Cmd(ID_FILE_MRU_FILE1, "Letzte Datei"),
             Sep(), Cmd(ID_APP_EXIT, "&Beenden\tAlt+F4")}),
        Pop("&Ansicht",
            {Pop("&Fenster", {Cmd(ID_VOLUME_WINDOW, "&Lautstärke", true), Cmd(ID_CD_SIGNAL, "&CD-Signal", true),
                              Cmd(ID_GRAPHIC_EQUALIZER, "&Graphic equalizer", true),
                              Cmd(ID_FREQUENCY_ANALYZER, "&Frequenz analyzer", true)}),
             Sep(), PlugInsPopup(), Sep(), Cmd(ID_VIEW_STATUS_BAR, "S&tatusleiste", true), Sep(),
             Cmd(ID_VIEW_TOOLBARS, "&Symbolleisten...")}),
        Pop("&Extras", {Cmd(ID_OPTIONS, "&Optionen..."), Cmd(ID_CUSTOMIZE, "&Anpassen...")}),
        HelpPopup(),
    };
}

// The popups run Datei 0, Ansicht 1, Katalog 2, CD 3, Funktionen 4, Extras 5, Fenster 6, Hilfe 7.
// Extras holds nine items from Statistiken to Anpassen, separators included, so the first tool
// lands at index 9. Both numbers must stay equal to kExtrasPopupWithCatalog and
// kFirstToolWithCatalog. The key named after each tab matches the MainAccelerators entry for the
// same command, for instance Strg+P with ID_PRINT_CURRENT_CD.
std::vector<SMenuItem> MenuWithCatalog()
{
    return {
        Pop("&Datei", {Cmd(ID_FILE_NEW, "Katalog &neu...\tStrg+N"),
                       Cmd(ID_FILE_OPEN, "Katalog ö&ffnen...\tStrg+O"),
                       Cmd(ID_FILE_SAVE, "Aktuelle CD &speichern\tStrg+S"),
                       Cmd(ID_FILE_SAVE_AS, "Katalog speichern &unter..."),
                       Cmd(ID_FILE_CLOSE_CATALOG, "Schließen"),
                       Sep(),
                       Cmd(ID_IMPORT, "&Import..."),
                       Cmd(ID_EXPORT, "E&xport..."),
                       Sep(),
                       Cmd(ID_SEND_CATALOG, "&Katalog versenden..."),
                       Cmd(ID_UPLOAD_CATALOG, "Katalog ins &CD-Archiv übertragen..."),
                       Sep(),
                       Cmd(ID_PRINT_CURRENT_CD, "&Aktuelle CD drucken...\tStrg+P"),
                       Cmd(ID_PRINT_CATALOG, "Katalog &drucken...\tStrg+Umsch+P"),
                       Sep(),
                       Cmd(ID_PAGE_SETUP, "Seite ein&richten..."),
                       Cmd(ID_FILE_PRINT_PREVIEW, "Sei&tenansicht"),
                       Cmd(ID_FILE_PRINT_SETUP, "Drucker&einrichtung..."),
                       Sep(),
                       Cmd(ID_FILE_MRU_FILE1, "Letzte Datei"),
                       Sep(),
                       Cmd(ID_APP_EXIT, "&Beenden\tAlt+F4")}),
        Pop("&Ansicht",
            {Pop("&Fenster", {Cmd(ID_VOLUME_WINDOW, "&Lautstärke", true), Cmd(ID_CD_SIGNAL, "&CD-Signal", true),
                              Cmd(ID_GRAPHIC_EQUALIZER, "&Graphic equalizer", true),
                              Cmd(ID_FREQUENCY_ANALYZER, "&Frequency analyzer", true),
                              Cmd(ID_CD_COVER, "CD-Co&ver", true), Cmd(ID_LYRICS, "Lied&text", true)}),
             Sep(), PlugInsPopup(), Sep(),
             Pop("L&autstärke", {Cmd(ID_VOLUME_MASTER, "&Master", true), Cmd(ID_VOLUME_WAVE, "&Wave", true),
                                 Cmd(ID_VOLUME_CDAUDIO, "&CD-Audio", true), Cmd(ID_VOLUME_LINEIN, "&Line-In", true)}),
             Cmd(ID_DRIVE, "&Laufwerk..."), Cmd(ID_VIRTUAL_CD, "&Virtuelle CD", true), Sep(),
             Cmd(ID_SMALL_PLAYER, "&Kleines Bedienfeld\tF11"), Cmd(ID_VIEW_STATUS_BAR, "S&tatusleiste", true),
             Cmd(ID_GRID_LINES, "&Gitternetzlinien", true), Sep(), Cmd(ID_VIEW_TOOLBARS, "&Symbolleisten...")}),
        Pop("&Katalog",
            {Cmd(ID_EDIT_CATALOG, "&Bearbeiten...\tStrg+D"), Sep(), Cmd(ID_CATALOG_CODES, "&Kennzeichen..."),
             Cmd(ID_CATALOG_CHANGE_CODES, "Kenn&zeichen ändern..."), Cmd(ID_CATALOG_CATEGORIES, "Kate&gorien..."),
             Cmd(ID_CATALOG_MEDIA, "&Medien..."), Cmd(ID_CATALOG_FIELDS, "&Datenbank-Felder..."), Sep(),
             Cmd(ID_CATALOG_ARTISTS, "Inter&preten..."), Cmd(ID_CATALOG_CDSETS, "CD-Sets..."), Sep(),
             Cmd(ID_FIND_CD, "&CD suchen...\tStrg+F"), Cmd(ID_FIND_TRACK, "&Lied suchen...\tStrg+Umsch+F")}),
        Pop("&CD",
            {Cmd(ID_TRACK_INFO, "&Lied-Informationen..."), Cmd(ID_CD_INFO, "CD-Infor&mationen...\tAlt+Enter"),
             Cmd(ID_ASSIGN_CD, "Zu&ordnung der aktuellen CD..."), Sep(),
             Cmd(ID_ARCHIVE_SEARCH_CD, "Aktuelle CD im CD-Archiv suchen"),
             Cmd(ID_ARCHIVE_UPLOAD_CD, "&Aktuelle CD ins CD-Archiv übertragen"),
             Cmd(ID_ARCHIVE_RUN_QUEUE, "Alle ausstehenden Aktionen ausführen..."), Sep(),
             Cmd(ID_NEW_CD, "&Neue CD erfassen..."), Sep(),
             Pop("Virtuelle CD",
                 {Cmd(ID_VCD_ADD_TRACKS, "Lieder &hinzufügen..."), Cmd(ID_VCD_CHOOSE_FOLDER, "&Verzeichnis angeben..."),
                  Cmd(ID_VCD_PLAY_SETTINGS, "&Abspiel-Einstellungen..."), Sep(),
                  Cmd(ID_VCD_MOVE_UP, "Nach &oben verschieben"), Cmd(ID_VCD_MOVE_DOWN, "Nach &unten verschieben"),
                  Cmd(ID_VCD_DELETE_MARKED, "&Markierte Lieder löschen"),
                  Cmd(ID_VCD_SHUFFLE_ORDER, "Reihenfolge zufällig verändern"), Sep(), Cmd(ID_VCD_SAVE, "&Speichern..."),
                  Cmd(ID_VCD_LOAD, "&Laden...")})}),
        Pop("F&unktionen",
            {Pop("All&gemein",
                 {Cmd(ID_PLAY, "&Play\tShift+F2"), Cmd(ID_PAUSE, "P&ause\tShift+F3"), Cmd(ID_STOP, "&Stop\tShift+F4"),
                  Cmd(ID_PREVIOUS_TRACK, "Vorheri&ges Lied\tShift+F5"), Cmd(ID_NEXT_TRACK, "&Nächstes Lied\tShift+F6"),
                  Cmd(ID_REWIND, "&Zurückspulen\tShift+F7"), Cmd(ID_FAST_FORWARD, "&Vorspulen\tShift+F8"),
                  Cmd(ID_EJECT, "&Eject\tStrg+E")}),
             TrackPopup(), Sep(), Cmd(ID_LAP_REMAIN, "Lap/Re&main\tStrg+L", true),
             Cmd(ID_SHUFFLE, "&Shuffle\tF9", true), Cmd(ID_REPEAT, "&Repeat\tStrg+R", true),
             Cmd(ID_INTRO, "&Intro\tStrg+I", true), Cmd(ID_AB, "A <-> &B\tStrg+B", true),
             Cmd(ID_AB_EDIT, "&A <-> B bearbeiten..."), Sep(), Cmd(ID_RECORD, "Auf&nahme..."),
             Cmd(ID_PROGRAM, "Pr&ogramm...\tF10", true), Cmd(ID_FAST_JUMP, "S&chnelles Springen..."),
             Cmd(ID_INDEX, "Inde&x..."), Cmd(ID_PROGRAM_EDIT, "&Edit...")}),
        Pop("&Extras", {Cmd(ID_STATISTICS, "&Statistiken..."), Cmd(ID_LENDING_MANAGER, "&Verleih-Manager..."),
                        Cmd(ID_PRINT_COVER, "CD-Cover &drucken..."), Cmd(ID_SQL_QUERY, "S&QL-Abfrage..."), Sep(),
                        Cmd(ID_CDEXTRA_INFO, "&CD-Extra Informationen..."), Sep(), Cmd(ID_OPTIONS, "&Optionen..."),
                        Cmd(ID_CUSTOMIZE, "&Anpassen...")}),
        Pop("&Fenster", {Cmd(ID_WINDOW_NEW, "Neues &Fenster"), Cmd(ID_WINDOW_CASCADE, "Über&lappend"),
                         Cmd(ID_WINDOW_TILE_HORZ, "&Übereinander"), Cmd(ID_WINDOW_TILE_VERT, "&Nebeneinander"),
                         Cmd(ID_WINDOW_ARRANGE, "Symbole &anordnen"), Cmd(ID_FILE_CLOSE_CATALOG, "&Schließen")}),
        HelpPopup(),
    };
}

// The tray menu is one popup with an empty title. Its entries reuse the main menus' command ids
// and carry no shortcut text.
SMenuItem TrayMenu()
{
    return Pop("", {Cmd(ID_RESTORE, "&Wiederherstellen"), Sep(), Cmd(ID_PLAY, "&Play"), Cmd(ID_STOP, "&Stop"),
                    Cmd(ID_PAUSE, "&Pause"), Cmd(ID_NEXT_TRACK, "&Nächstes Lied"),
                    Cmd(ID_PREVIOUS_TRACK, "&Vorheriges Lied"), TrackPopup(), Cmd(ID_EJECT, "&Eject"), Sep(),
                    Cmd(ID_APP_EXIT, "&Beenden")});
}

// Each entry binds modifier flags and a key to a command, with letters given in uppercase. Most
// entries mirror the shortcuts written in the menu texts. Ctrl+A (select all tracks), F1 and
// Shift+F1 appear in no menu entry.
std::vector<SAccelerator> MainAccelerators()
{
    const int ctrl = wxACCEL_CTRL;
    const int shift = wxACCEL_SHIFT;
    return {
        {ctrl, 'A', ID_SELECT_ALL_TRACKS},
        {ctrl, 'B', ID_AB},
        {ctrl, 'D', ID_EDIT_CATALOG},
        {ctrl, 'E', ID_EJECT},
        {ctrl, 'F', ID_FIND_CD},
        {ctrl | shift, 'F', ID_FIND_TRACK},
        {ctrl, 'I', ID_INTRO},
        {ctrl, 'L', ID_LAP_REMAIN},
        {ctrl, 'N', ID_FILE_NEW},
        {ctrl, 'O', ID_FILE_OPEN},
        {ctrl, 'P', ID_PRINT_CURRENT_CD},
        {ctrl | shift, 'P', ID_PRINT_CATALOG},
        {ctrl, 'R', ID_REPEAT},
        {ctrl, 'S', ID_FILE_SAVE},
        {wxACCEL_NORMAL, WXK_F1, ID_HELP},
        {shift, WXK_F1, ID_CONTEXT_HELP},
        {shift, WXK_F2, ID_PLAY},
        {shift, WXK_F3, ID_PAUSE},
        {shift, WXK_F4, ID_STOP},
        {shift, WXK_F5, ID_PREVIOUS_TRACK},
        {shift, WXK_F6, ID_NEXT_TRACK},
        {shift, WXK_F7, ID_REWIND},
        {shift, WXK_F8, ID_FAST_FORWARD},
        {wxACCEL_NORMAL, WXK_F9, ID_SHUFFLE},
        {wxACCEL_NORMAL, WXK_F10, ID_PROGRAM},
        {wxACCEL_NORMAL, WXK_F11, ID_SMALL_PLAYER},
        {wxACCEL_ALT, WXK_RETURN, ID_CD_INFO},
    };
}

// Copies each SAccelerator, in order, into a wxAcceleratorEntry with the same flags, key and
// command, then builds the table from the vector's contiguous storage.
wxAcceleratorTable MakeAcceleratorTable(const std::vector<SAccelerator>& accelerators)
{
    std::vector<wxAcceleratorEntry> entries;
    for (const SAccelerator& a : accelerators)
        entries.emplace_back(a.flags, a.key, a.id);
    return wxAcceleratorTable(static_cast<int>(entries.size()), entries.data());
}

// Only the text after the first tab is rewritten, so the label itself is never touched, and text
// without a tab comes back unchanged. Example: 'Katalog &drucken...\tStrg+Umsch+P' becomes
// 'Katalog &drucken...\tCtrl+Shift+P', while 'Alt+F4', 'Shift+F2' and 'F11' pass through as they
// are.
wxString MenuLabelForWx(const wxString& text)
{
    const int tab = text.Find('\t');
    if (tab == wxNOT_FOUND)
        return text;
    wxString keys = text.Mid(static_cast<size_t>(tab) + 1);
    keys.Replace("Strg+", "Ctrl+");
    keys.Replace("Umsch+", "Shift+");
    return text.Left(static_cast<size_t>(tab)) + "\t" + keys;
}

// The prompt is the command's string up to its first line break. A string without a break gives
// the whole string, and an empty source gives an empty prompt.
wxString CommandPrompt(int id, const PromptSource& strings)
{
    return strings ? strings(static_cast<unsigned>(CommandNumber(id))).BeforeFirst('\n') : wxString();
}

// The tooltip is whatever follows the first line break. A string without a break yields an empty
// tooltip, and so does an empty source.
wxString CommandTooltip(int id, const PromptSource& strings)
{
    return strings ? strings(static_cast<unsigned>(CommandNumber(id))).AfterFirst('\n') : wxString();
}

// Works recursively: a popup's submenu is built first and then handed to the parent menu, which wx
// makes its owner. Command labels pass through MenuLabelForWx and get their prompt as help text,
// while popup titles are used as written. The returned menu belongs to the caller.
wxMenu* BuildMenu(const std::vector<SMenuItem>& items, const PromptSource& strings)
{
    auto* menu = new wxMenu;
    for (const SMenuItem& item : items)
    {
        switch (item.kind)
        {
        case SMenuItem::Separator:
            menu->AppendSeparator();
            break;
        case SMenuItem::Popup:
            menu->AppendSubMenu(BuildMenu(item.children, strings), item.text);
            break;
        case SMenuItem::Command:
            menu->Append(item.id, MenuLabelForWx(item.text), CommandPrompt(item.id, strings),
                         item.checkable ? wxITEM_CHECK : wxITEM_NORMAL);
            break;
        }
    }
    return menu;
}

// Each top-level item is treated as a popup whatever its kind, and only its text and children are
// read. The bar owns the menus appended to it, and the caller owns the bar.
wxMenuBar* BuildMenuBar(const std::vector<SMenuItem>& menus, const PromptSource& strings)
{
    auto* bar = new wxMenuBar;
    for (const SMenuItem& popup : menus)
        bar->Append(BuildMenu(popup.children, strings), popup.text);
    return bar;
}

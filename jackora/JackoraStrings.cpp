/*
 * Looks up the cover editor's German texts by numeric id in one fixed table. Each call scans the
 * table from the front and turns the stored UTF-8 bytes into a wxString, so a text costs a search
 * and a conversion every time it is asked for.
 */
#include "JackoraStrings.h"

#include <iterator>

namespace
{
// One table row: an id and the text that id stands for.
struct SText
{
    // Either a value of EJackoraString or a bare number used as an id (a command's, for the
    // prompts). Lookup compares only this number, so an id listed twice yields its first row.
    unsigned id;
    // Kept as UTF-8 bytes so the umlauts survive any source or locale encoding; JackoraText
    // decodes them with FromUTF8 at lookup.
    const char* german; // UTF-8
};

// Row order does not matter, except that a repeated id would hide its later rows. The picture
// filter row alternates description and pattern separated by '|', the form wx file dialogs take as
// their wildcard.
const SText kTexts[] = {
    {IDS_JK_PICTURE_FILTER,
     "Alle Grafikdateien (*.bmp; *.dib; *.pcx; *.jpg; *.tga; *.tif)|*.bmp; *.dib; *.pcx; *.jpg; *.tga; "
     "*.tif|Windows Bitmaps (*.bmp; *.dib)|*.bmp ;*.dib|PCX-Dateien (*.pcx)|*.pcx|JPEG-Dateien "
     "(*.jpg)|*.jpg|Targa-Dateien (*.tga)|*.tga|TIFF-Dateien (*.tif)|*.tif|Alle Dateien (*.*)|*.*||"},
    {IDS_JK_DEFAULT_LAYOUT, "default.cly"},
    {IDS_JK_SAMPLER_LAYOUT, "sampler.cly"},
    {IDS_JK_USER_DEFINED, "<benutzerdefiniert>"},
    {IDS_JK_FORMAT_FILE, "coverfmt.def"},
    {IDS_JK_NO_TEMPLATES_CAPTION, "Keine Covervorlagen gefunden !"},
    {IDS_JK_NO_TEMPLATES_1, "Es wurden keine Covervorlagen Definitionen ('"},
    {IDS_JK_NO_TEMPLATES_2, "'), gefunden !\nDie Datei fehlt oder ist fehlerhaft !"},
    {IDS_JK_LOAD_FAILED, "Laden fehlgeschlagen !"},
    {IDS_JK_SAVE_FAILED, "Speichern fehlgeschlagen !"},
    {IDS_JK_ERROR_CAPTION, "Fehler !"},
    {IDS_JK_FILE_UNREADABLE, "Die Datei kann nicht gelesen werden."},
    {IDS_JK_FILE_NOT_LAYOUT, "Die Datei ist keine Cover-Layout-Datei."},
    {IDS_JK_FILE_DAMAGED, "Die Cover-Layout-Datei ist beschädigt oder unvollständig."},
    {IDS_JK_FILE_NOT_WRITTEN, "Die Datei kann nicht geschrieben werden."},
    {IDS_JK_PROGRAM_FOLDER, "Im Programmordner werden keine Dateien gespeichert."},
    {IDS_JK_PICTURE_NOT_DECODED, "Das Grafikformat der Datei '%s' wird nicht unterstützt."},
    {IDS_JK_ENTER_INTEGER, "Bitte geben Sie eine ganze Zahl ein."},
    {IDS_JK_ENTER_INTEGER_RANGE, "Bitte geben Sie eine ganze Zahl zwischen %d und %d ein."},
    {IDS_JK_ZOOM, "Zoom:"},
    {IDS_JK_CAPTION_NUMBER, "Lied Nr."},
    {IDS_JK_CAPTION_ARTIST, "Interpret"},
    {IDS_JK_CAPTION_TITLE, "Liedname"},
    {IDS_JK_CAPTION_USER1, "benutzerdef. #1"},
    {IDS_JK_CAPTION_USER2, "benutzerdef. #2"},
    {IDS_JK_CAPTION_USER3, "benutzerdef. #3"},
    {IDS_JK_CAPTION_USER4, "benutzerdef. #4"},
    {IDS_JK_CAPTION_USER5, "benutzerdef. #5"},
    {IDS_JK_CAPTION_DASH, "-"},
    {IDS_JK_CAPTION_BPM, "BPM"},
    {IDS_JK_CAPTION_COMMENT, "Kommentar"},
    {IDS_JK_CAPTION_LENGTH, "Länge"},
    {IDS_JK_CAPTION_CODES, "Kennzeichen"},
    {25446, "&1. benutzerdef. Feld"},
    {25447, "&2. benutzerdef. Feld"},
    {25448, "&3. benutzerdef. Feld"},
    {25449, "&4. benutzerdef. Feld"},
    {25450, "&5. benutzerdef. Feld"},
    {IDS_JK_TITLE, "CD-Cover"},
    {IDS_JK_SAVE_CHANGES, "Das Cover Layout wurde geändert.\nSollen die Änderungen gespeichert werden?"},
    {IDS_JK_NO_WINDOW, "Das Fenster des Cover Editors kann nicht geöffnet werden."},
    {IDS_JK_PRINT_FAILED, "Das Cover kann nicht gedruckt werden."},
    // Prompts of the commands (status bar; a tooltip after the line break).
    {22891, "Erzeuge das Standard Cover Layout."},
    {22892, "Öffne ein Cover Layout."},
    {22893, "Speichere aktuelles Cover Layout."},
    {22941, "Speichert das aktuelle Layout unter einem neuen Namen."},
    {22896, "Schließt den Cover Editor"},
    {22772, "(De-) Aktiviert den Zoom Mode."},
    {22930, "(De-) Aktiviert Zooming."},
    {22778, "Zeige nur das Frontcover an."},
    {22777, "Zeige nur das Backcover an."},
    {22779, "Zeige beide Cover an."},
    {22898, "Zeigt CD Label."},
    {22925, "Zeigt nur vorderes Cover."},
    {22926, "Zeigt nur hinteres Cover."},
    {22927, "Zeigt vorders und hinteres Cover."},
    {22928, "Zeigt nur das CD Label."},
    {22908, "Positionierung der Coverelemente."},
    {22929, "Öffnet den Formatvorlagen Dialog."},
    {22931, "Ränder zeichnen oder nicht zeichnen."},
    {22932, "Coverränder werden (nicht) gezeichnet."},
    {57607, "Druckt das aktive Cover.\nDrucken"},
};
} // namespace

// A linear search, so its cost grows with the table. An id with no row gives an empty string
// rather than an error, so a missing text shows up as a blank caption or prompt.
wxString JackoraText(unsigned id)
{
    for (const SText& text : kTexts)
        if (text.id == id)
            return wxString::FromUTF8(text.german);
    return wxString();
}

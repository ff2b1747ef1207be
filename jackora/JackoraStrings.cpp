#include "JackoraStrings.h"

#include <iterator>

namespace
{
struct SText
{
    unsigned id;
    const char* german; // UTF-8
};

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
    {IDS_JK_PICTURE_NOT_DECODED, "Das Grafikformat der Datei '%s' wird nicht unterstützt."},
    {IDS_JK_ENTER_INTEGER, "Bitte geben Sie eine ganze Zahl ein."},
    {IDS_JK_ENTER_INTEGER_RANGE, "Bitte geben Sie eine ganze Zahl zwischen %d und %d ein."},
};
} // namespace

wxString JackoraText(unsigned id)
{
    for (const SText& text : kTexts)
        if (text.id == id)
            return wxString::FromUTF8(text.german);
    return wxString();
}

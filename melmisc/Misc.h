#pragma once

// Static helpers shared by every deliverable: dates and numbers, paths and
// folders, CD drives, the folder browser and web access. The class holds no
// data; it only groups the functions.

#include <wx/datetime.h>
#include <wx/string.h>

class wxItemContainer;
class wxWindow;

class CMisc
{
public:
    // Times and dates.
    // "mm:ss" of a time in milliseconds; a negative time counts as 0.
    static wxString Long2Time(long ms);
    static wxString GetTime(long ms);
    // Now as "yyyymmdd", the form of stored date settings.
    static wxString GetDate();
    // The date alone in the user's locale format.
    static wxString GetLocalDate(const wxDateTime& date);
    // "#yyyy/mm/dd#", a date literal of the catalog's SQL.
    static wxString GetSQLDateString(const wxDateTime& date);

    // Numbers.
    static void Point2Comma(wxString& text);
    static void Comma2Point(wxString& text);
    // The currency symbol of the user's locale, at most 9 characters.
    static wxString GetCurrencySymbol();

    // File names and folders.
    // The file name without folder and extension.
    static wxString GetPureFileName(const wxString& path);
    // Drops the characters no file name may hold (separators, wildcards,
    // quotes, redirections and control characters). A result of "." or ".."
    // would name a folder, so it is refused: the text becomes empty and the
    // result is false.
    static bool FilterFilenameChars(wxString& text);
    // 1 when both name the same folder or file: compared without regard to
    // case, a trailing separator ignored.
    static int ComparePathNames(const wxString& a, const wxString& b);
    // Creates every missing folder along the path; 1 when all exist afterwards.
    static int CreateDirectoryA(const wxString& path);
    // A new, empty, uniquely named file "mel..." in the temporary folder; empty
    // when none could be made.
    static wxString GetTempFilename();
    // 0 when the file can be opened for writing, else 1 (also when missing).
    static int IsReadOnly(const wxString& path);

    // CD drives: adds "Drive n (device)" per drive, then, with addVirtual, the
    // virtual CD; the box is not emptied first.
    static void FillComboBoxWithCDDrives(wxItemContainer* box, bool addVirtual);

    // The title of a file dialog whose caller gives none, as the system's
    // own dialog has it: "Open File" or, with wxFD_SAVE, "Save As", in the
    // language of wx's texts (wx's default title has no translation).
    static wxString DefaultFileDialogTitle(long style);

    // The folder browser: the folder chosen, or empty when cancelled.
    static wxString BrowseForDirectory(wxWindow* owner, const wxString& title, const wxString& start);

    // Web access.
    // Opens "http://" + address in the user's browser.
    static void OpenURL(const wxString& address);
    // Escapes "%", blank, "=", "&", "+" and "#" for a URL.
    static wxString ConvertToHTTP(const wxString& text);
    // Reads a text file over HTTP from server (host, or host:port) and appends
    // its lines, each followed by CR LF, to text. 1 on success (a 2xx answer read
    // completely), 0 on failure, when text stays as it was; showErrors shows the
    // failure's text in a message box.
    static int ReadFileFromURL(const wxString& server, const wxString& object, wxString& text, bool showErrors);
};

#pragma once

// The tips file ("tips.txt" in the program folder) and where the tip of the
// day stopped: one tip per line; lines that are empty or begin with a blank,
// a tab or ";" are skipped. The byte position of the next tip is kept in the
// global value "TipsFilePos" together with the file's time stamp, so that a
// new file begins with its first tip.

#include <wx/string.h>

#include <cstdio>

class CTipFile
{
public:
    static constexpr const char* kFileName = "tips.txt";
    static constexpr const char* kGermanFileName = "tips-de.txt";

    // The tips file in the program folder: the German one for German users
    // when it is there, else "tips.txt".
    static wxString PathFor(const wxString& programDir, bool german);

    // Opens the file, reads the first tip to show into m_strTip (string 603
    // when the file cannot be opened, 605 when it holds no tip).
    explicit CTipFile(const wxString& path);
    // Stores the position of the next tip when the file is open.
    ~CTipFile();
    CTipFile(const CTipFile&) = delete;
    CTipFile& operator=(const CTipFile&) = delete;

    bool IsOpen() const { return m_pStream != nullptr; }
    // Shows the following tip (from the start again after the last).
    void NextTip();

    wxString m_strTip;

private:
    // The next tip line, wrapping once at the end; false when none is found.
    bool GetNextTipString(wxString& tip);
    wxString TimeStamp() const;

    std::FILE* m_pStream = nullptr;
};

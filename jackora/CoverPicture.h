#pragma once

// A picture holder of the cover editor: loads its picture once and keeps it
// until its owner marks it not loaded. A file that cannot be decoded is
// reported once, after the current event (never from inside a paint), and is
// not tried again until the holder is marked not loaded or asked for another
// file.

#include "melmisc/Picture.h"

#include <memory>

class CCoverPicture
{
public:
    CCoverPicture() = default;
    CCoverPicture(const CCoverPicture&) = delete;
    CCoverPicture& operator=(const CCoverPicture&) = delete;

    // True at once while loaded, whatever file is asked for.
    bool Load(const wxString& file);
    // Draws the picture stretched into the rectangle (device units); nothing
    // without a picture.
    void Draw(wxDC& dc, const wxRect& rect);

    // The next Load reads its file again, and may report it again.
    void MarkNotLoaded();

    bool IsLoaded() const { return m_bLoaded; }
    CPicture* GetPicture() const { return m_pPicture.get(); }
    // How many failures this holder has reported (for its owner and tests).
    int GetReportCount() const { return m_nReported; }

private:
    void ReportUndecodable(const wxString& file);

    bool m_bLoaded = false;
    std::unique_ptr<CPicture> m_pPicture;
    wxString m_strFailedFile;
    int m_nReported = 0;
};

#pragma once

// The program's mark that an instance runs. Every running instance holds a
// mark of its own (a locked file in a private folder), so:
// - "an instance runs" is true while any instance holds its mark;
// - an instance that ends releases only its own mark;
// - a mark left by a crashed process is not held (its lock died with it) and
//   is swept away by the next look.

#include <wx/string.h>

namespace ipc
{
class CInstanceHold
{
public:
    // folder: where the marks live; empty means PrivateRuntimeDir()/instances.
    explicit CInstanceHold(const wxString& folder = wxString());
    ~CInstanceHold();
    CInstanceHold(const CInstanceHold&) = delete;
    CInstanceHold& operator=(const CInstanceHold&) = delete;

    // True when some holder (this process or another) holds a mark.
    bool AnyInstanceHeld() const;
    // Adds this holder's mark; true when it is held afterwards.
    bool Acquire();
    // Drops this holder's mark (nothing when it holds none).
    void Release();
    bool IsHeld() const { return m_fd >= 0; }

    // Where the marks live (decided at first use).
    const wxString& Folder() const;

private:
    mutable wxString m_folder;
    wxString m_file;
    int m_fd = -1;
};
} // namespace ipc

#pragma once

// Questions as message boxes of the string table and archive work behind
// the wait window: how a window of the program offers IArchiveUi.

#include "exchange/ArchiveHost.h"

class wxWindow;

class CArchiveWindowUi : public virtual IArchiveUi
{
public:
    explicit CArchiveWindowUi(wxWindow* parent) : m_pParent(parent) {}

    int AskArchive(unsigned id, long style) override;
    bool RunArchiveWork(const wxString& what, std::function<void()> work) override;

protected:
    wxWindow* m_pParent;
};

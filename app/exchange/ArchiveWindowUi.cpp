/*
 * Forwards IArchiveUi's questions to the string-table message box and its archive work to the wait
 * window over m_pParent.
 */
#include "exchange/ArchiveWindowUi.h"

#include "exchange/ArchiveWaitDlg.h"

#include "MessageBoxes.h"

int CArchiveWindowUi::AskArchive(unsigned id, long style)
{
    return MessageResBox(id, style);
}

bool CArchiveWindowUi::RunArchiveWork(const wxString& what, std::function<void()> work)
{
    return ::RunArchiveWork(m_pParent, what, std::move(work));
}

/*
 * Creates the four customize pages on the sheet's notebook, all from the same host, and opens the
 * sheet on the requested page. After a modal run that ends with OK, the track-field page and then
 * the shortcut page are told to take their changes.
 */
#include "shell/customize/CustomizeSheet.h"

#include "MessageBoxes.h"
#include "shell/customize/CustomShortCutsPage.h"
#include "shell/customize/CustomSound.h"
#include "shell/customize/CustomTools.h"
#include "shell/customize/CustomTrackInfos.h"

#include <wx/bookctrl.h>

#include <algorithm>

CCustomizeSheet::CCustomizeSheet(wxWindow* parent, int firstPage, const SCustomizeHost& host)
{
    Create(parent, wxID_ANY, get_string(20538));
    CreateButtons(wxOK | wxCANCEL);
    wxBookCtrlBase* book = GetBookCtrl();
    m_pShortCuts = new CCustomShortCutsPage(book, host);
    m_pSound = new CCustomSound(book, host);
    m_pTools = new CCustomTools(book, host);
    m_pTrackInfos = new CCustomTrackInfos(book, host);
    book->AddPage(m_pShortCuts, "Tastatur");
    book->AddPage(m_pSound, "Akustik");
    book->AddPage(m_pTools, "Tools");
    book->AddPage(m_pTrackInfos, "Anzeige");
    // Page numbers start at kShortCutsPage: 0 or 1 clamp to 2 and open notebook page 0, while 4
    // opens notebook page 2.
    const int page = std::clamp(firstPage, static_cast<int>(kShortCutsPage), static_cast<int>(kTrackInfosPage));
    book->SetSelection(static_cast<size_t>(page - kShortCutsPage));
    LayoutDialog();
}

int CCustomizeSheet::ShowModal()
{
    const int result = wxPropertySheetDialog::ShowModal();
    if (result == wxID_OK)
    {
        // Only OK takes these two pages' changes; Cancel leaves their stored state as it was.
        m_pTrackInfos->OnSheetOk();
        m_pShortCuts->OnSheetOk();
    }
    return result;
}

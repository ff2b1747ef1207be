/*
 * Builds the options sheet with its eight pages, loads each page's controls once, and tracks which
 * pages the user has looked at. The constructor copies the settings before any page is created. On
 * cancel, ShowModal restores that copy; on OK, every opened page reads its controls and stores its
 * values. Pages that were never selected store nothing.
 */
#include "shell/options/OptionsSheet.h"

#include "shell/options/OptCDPlayer.h"
#include "shell/options/OptColors.h"
#include "shell/options/OptDatabase.h"
#include "shell/options/OptMisc.h"
#include "shell/options/OptSymbol.h"
#include "shell/options/OptionsCDArchivPage.h"
#include "shell/options/OptionsPlugInsPage.h"
#include "shell/options/OptionsSoundsPage.h"

#include <wx/bookctrl.h>

COptionsSheet::COptionsSheet(const wxString& caption, wxWindow* parent, int firstPage, const SOptionsHost& host)
    : m_host(host)
{
    // The copy is taken before the pages exist, so no page constructor has touched the settings it
    // holds.
    if (m_host.config)
        m_copy = *m_host.config;
    Create(parent, wxID_ANY, caption);
    CreateButtons(wxOK | wxCANCEL);
    wxBookCtrlBase* book = GetBookCtrl();
    m_pages = {new COptCDPlayer(book, m_host),     new COptDatabase(book, m_host), new COptionsCDArchivPage(book, m_host),
               new COptMisc(book, m_host),         new COptColors(book, m_host),   new COptSymbol(book, m_host),
               new COptionsPlugInsPage(book, m_host), new COptionsSoundsPage(book, m_host)};
    // Indexed like EPage, so the page vector above must keep the same order.
    static const char* const titles[kPageCount] = {"CD-Spieler", "Datenbank", "CD-Archive", "Sonstige",
                                                   "Darstellung", "Symbol",    "Plug-ins",   "Sounds"};
    for (int i = 0; i < kPageCount; ++i)
    {
        book->AddPage(m_pages[static_cast<std::size_t>(i)], wxString::FromUTF8(titles[i]));
        m_pages[static_cast<std::size_t>(i)]->TransferDataToWindow();
    }
    // Every page starts unopened; the first page shown is marked here and the others when the
    // selection changes.
    m_opened.assign(kPageCount, false);
    // An out-of-range firstPage, such as 9 or -1, falls back to page 0.
    const int first = firstPage >= 0 && firstPage < kPageCount ? firstPage : 0;
    book->SetSelection(static_cast<std::size_t>(first));
    MarkOpened(first);
    book->Bind(wxEVT_BOOKCTRL_PAGE_CHANGED, &COptionsSheet::OnPageChanged, this);
    LayoutDialog();
}

int COptionsSheet::ShowModal()
{
    const int result = wxPropertySheetDialog::ShowModal();
    // Without settings there is nothing to restore or store.
    if (!m_host.config)
        return result;
    // Any result other than OK, including closing the window, puts the copy back.
    if (result != wxID_OK)
    {
        *m_host.config = m_copy;
        return result;
    }
    for (int i = 0; i < kPageCount; ++i)
    {
        if (!m_opened[static_cast<std::size_t>(i)])
            continue;
        COptionsPage* page = m_pages[static_cast<std::size_t>(i)];
        // The controls go into the page's fields first, because StoreValues reads fields, not
        // controls.
        page->TransferDataFromWindow();
        page->StoreValues(*m_host.config);
    }
    return result;
}

COptionsPage* COptionsSheet::GetOptionsPage(int index) const
{
    return index >= 0 && index < kPageCount ? m_pages[static_cast<std::size_t>(index)] : nullptr;
}

bool COptionsSheet::WasOpened(int index) const
{
    return index >= 0 && index < kPageCount && m_opened[static_cast<std::size_t>(index)];
}

void COptionsSheet::OnPageChanged(wxBookCtrlEvent& event)
{
    MarkOpened(event.GetSelection());
    // Skip lets the book control handle the change as well.
    event.Skip();
}

void COptionsSheet::MarkOpened(int index)
{
    if (index >= 0 && index < kPageCount)
        m_opened[static_cast<std::size_t>(index)] = true;
}

/*
 * Shows a tree with a root item and, when the disc has CD-Extra texts, one closed node per item
 * from BuildCDExtraItems holding that item's lines. The tree is filled once in the constructor,
 * and FillTree can rebuild it at any time.
 */
#include "player/CDExtraDlg.h"

#include "CDExtra.h"
#include "MessageBoxes.h"
#include "VirtualCD.h"
#include "player/CDExtraInfo.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/treectrl.h>

namespace
{
constexpr unsigned kRootText = 385; // "CD-Extra"
}

CCDExtraDlg::CCDExtraDlg(wxWindow* parent, CVirtualCD* cd)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("CD-Extra Informationen"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_pVirtualCD(cd)
{
    m_pTree = new wxTreeCtrl(this, kTreeId, wxDefaultPosition, wxSize(360, 300),
                             wxTR_DEFAULT_STYLE | wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT);
    auto* close = new wxButton(this, wxID_CANCEL, wxString::FromUTF8("&Schließen"));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_pTree, 1, wxEXPAND | wxALL, 8);
    sizer->Add(close, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(sizer);
    SetEscapeId(wxID_CANCEL);
    // The CD-Extra object is asked for only when the CD reports CD-Extra texts. Without a CD, or
    // without texts, it stays null and FillTree adds only the root.
    m_pCDExtra = m_pVirtualCD && m_pVirtualCD->IsCDExtra() ? m_pVirtualCD->GetCDExtra() : nullptr;
    FillTree(m_pCDExtra, m_pVirtualCD ? m_pVirtualCD->GetNumberOfTracks() : 0);
    CentreOnParent();
}

void CCDExtraDlg::FillTree(const CCDExtra* extra, int trackCount)
{
    // Clearing first lets FillTree run again without duplicating items.
    m_pTree->DeleteAllItems();
    const wxTreeItemId root = m_pTree->AddRoot(get_string(kRootText));
    if (!extra)
        return;
    // The items stay closed: the user opens what he wants to read.
    for (const SCDExtraItem& item : BuildCDExtraItems(*extra, trackCount))
    {
        const wxTreeItemId node = m_pTree->AppendItem(root, item.text);
        for (const wxString& line : item.lines)
            m_pTree->AppendItem(node, line);
    }
}

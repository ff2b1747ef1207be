/*
 * Shows a record's code string as five sorted choice lists, one letter per list, and turns the
 * chosen entries back into a code string. LoadCodes refills each list from the database and
 * selects the letter at that list's position. DoModal runs LoadCodes and the dialog, and copies
 * m_strCodes back to the caller only on OK. On OK, TransferDataFromWindow takes the first
 * character of each selection and lets ComposeCodeString refuse duplicates. A refusal keeps the
 * dialog open.
 */
#include "catalog/ChooseCodes.h"

#include "DataBase.h"
#include "MessageBoxes.h"
#include "catalog/CodeExpression.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{
// The list entry of a letter ("A: text"), or wxNOT_FOUND.
int FindLetter(const wxChoice* list, wxUniChar letter)
{
    // The colon keeps a plain text match out: for 'B', "B: Blues" matches but "Blues" does not.
    const wxString prefix = wxString(letter) + ":";
    for (unsigned i = 0; i < list->GetCount(); ++i)
        if (list->GetString(i).StartsWith(prefix))
            return static_cast<int>(i);
    return wxNOT_FOUND;
}
} // namespace

CChooseCodes::CChooseCodes(CDataBase* db, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Kennzeichen auswählen")), m_pDataBase(db)
{
    auto* grid = new wxFlexGridSizer(2, wxSize(8, 6));
    for (size_t k = 0; k < m_pLists.size(); ++k)
    {
        m_pLists[k] = new wxChoice(this, ID_FIRST_LIST + static_cast<int>(k), wxDefaultPosition, wxSize(220, -1), 0,
                                   nullptr, wxCB_SORT);
        grid->Add(new wxStaticText(this, wxID_ANY, wxString::Format("&%zu. Kennzeichen:", k + 1)), 0,
                  wxALIGN_CENTER_VERTICAL);
        grid->Add(m_pLists[k], 1, wxEXPAND);
    }
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 1, wxEXPAND | wxALL, 10);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(top);
}

void CChooseCodes::LoadCodes(const wxString& codes)
{
    m_strCodes = codes;
    for (size_t k = 0; k < m_pLists.size(); ++k)
    {
        wxChoice* list = m_pLists[k];
        // Cleared first so that a second LoadCodes does not add every entry twice.
        list->Clear();
        m_pDataBase->AddCodesToComboBox(list, 1);
        // Lists past the string's length select entry 0. For example, codes "AC" leave lists 3 to
        // 5 on entry 0.
        if (k >= codes.length())
        {
            list->SetSelection(0);
            continue;
        }
        // A lower-case letter in the stored string is raised, so 'c' is looked up as 'C'.
        const wxUniChar letter = wxString(codes[k]).Upper()[0];
        int found = FindLetter(list, letter);
        // A letter without a text of its own is still a code of the record.
        if (found == wxNOT_FOUND && letter >= 'A' && letter <= 'Z')
        {
            // The list is sorted, so the index of the appended entry is unknown and has to be
            // searched again.
            list->Append(wxString(letter) + ": " + m_pDataBase->m_Codes[letter.GetValue() - 'A']);
            found = FindLetter(list, letter);
        }
        // A character outside A to Z finds no entry and falls back to entry 0.
        list->SetSelection(found == wxNOT_FOUND ? 0 : found);
    }
}

int CChooseCodes::DoModal(wxString& codes)
{
    LoadCodes(codes);
    const int result = ShowModal();
    // On Cancel the caller's string is left as it came in.
    if (result == wxID_OK)
        codes = m_strCodes;
    return result;
}

bool CChooseCodes::TransferDataFromWindow()
{
    // Value-initialised to 0, which ComposeCodeString skips.
    std::array<wxUniChar, kMaxCodeLetters> letters{};
    for (size_t k = 0; k < m_pLists.size(); ++k)
    {
        const wxString entry = m_pLists[k]->GetStringSelection();
        // An empty entry becomes 0, so gaps close up: A, empty, C gives "AC".
        letters[k] = entry.empty() ? wxUniChar(0) : entry[0];
    }
    wxString codes;
    if (!ComposeCodeString(letters, codes))
    {
        ErrorResBox(this, 54);
        // Returning false keeps the dialog open after the message.
        return false;
    }
    m_strCodes = codes;
    return true;
}

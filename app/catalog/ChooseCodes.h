#pragma once

// Chooses up to five codes of a CD or track, each at most once.

#include <wx/dialog.h>

#include <array>

class CDataBase;
class wxChoice;

class CChooseCodes : public wxDialog
{
public:
    enum
    {
        ID_FIRST_LIST = 1086 // lists 1086 to 1090
    };

    CChooseCodes(CDataBase* db, wxWindow* parent);

    // Runs on the code string; after OK it holds the chosen codes, otherwise
    // it is unchanged.
    int DoModal(wxString& codes);
    // Shows the letters of a code string in the lists (also for the tests).
    void LoadCodes(const wxString& codes);
    wxChoice* GetList(int index) const { return m_pLists[static_cast<size_t>(index)]; }
    const wxString& GetCodes() const { return m_strCodes; }

    // OK: refuses a code chosen twice (message 54).
    bool TransferDataFromWindow() override;

private:
    CDataBase* m_pDataBase;
    std::array<wxChoice*, 5> m_pLists{};
    wxString m_strCodes;
};

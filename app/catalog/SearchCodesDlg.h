#pragma once

// Builds the code expression of a search: up to five codes joined by "and"
// or "or". The operators are shown in the program's language and stored
// neutrally.

#include <wx/dialog.h>

#include <array>

class CDataBase;
class wxChoice;

class CSearchCodesDlg : public wxDialog
{
public:
    enum
    {
        ID_FIRST_CODE = 1096,    // code lists 1096 to 1100
        ID_FIRST_OPERATOR = 1091 // operator lists 1091 to 1094, between them
    };

    CSearchCodesDlg(CDataBase* db, wxWindow* parent);

    // The expression; set before the run, changed only by OK.
    void SetExpression(const wxString& expression);
    const wxString& GetExpression() const { return m_strExpression; }

    wxChoice* GetCodeList(int index) const { return m_pCodes[static_cast<size_t>(index)]; }
    wxChoice* GetOperatorList(int index) const { return m_pOperators[static_cast<size_t>(index)]; }
    // The expression the lists show now.
    wxString BuildExpression() const;

    bool TransferDataFromWindow() override;
    // What choosing in code list index (1 to 4) does to the operator before it.
    void OnCodeChosen(int index);

private:
    std::array<wxChoice*, 5> m_pCodes{};
    std::array<wxChoice*, 4> m_pOperators{};
    wxString m_strExpression;
};

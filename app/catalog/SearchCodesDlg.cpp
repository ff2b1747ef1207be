/*
 * Lets the user pick up to five codes joined by operators, shown as a column of code lists with an
 * operator list between each pair. SetExpression parses a stored expression into the lists. The
 * choice handlers keep each operator in step with the code after it. BuildExpression reads the
 * lists back into terms for BuildCodeExpression, and TransferDataFromWindow, which wxDialog runs
 * on OK, stores that text as the expression.
 */
#include "catalog/SearchCodesDlg.h"

#include "DataBase.h"
#include "MessageBoxes.h"
#include "catalog/CodeExpression.h"

#include <wx/choice.h>
#include <wx/sizer.h>

namespace
{
// Indices given to get_string for the two entries of each operator list, appended in this order.
constexpr unsigned kAndWord = 60;
constexpr unsigned kOrWord = 59;
} // namespace

CSearchCodesDlg::CSearchCodesDlg(CDataBase* db, wxWindow* parent) : wxDialog(parent, wxID_ANY, "Kennzeichen")
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    // Five code lists and four operator lists interleave: code k is followed by operator k while k
    // < 4, so the last code has none after it.
    for (size_t k = 0; k < m_pCodes.size(); ++k)
    {
        m_pCodes[k] = new wxChoice(this, ID_FIRST_CODE + static_cast<int>(k), wxDefaultPosition, wxSize(220, -1));
        db->AddCodesToComboBox(m_pCodes[k], 1);
        column->Add(m_pCodes[k], 0, wxEXPAND | wxBOTTOM, 4);
        if (k < m_pOperators.size())
        {
            m_pOperators[k] = new wxChoice(this, ID_FIRST_OPERATOR + static_cast<int>(k));
            m_pOperators[k]->Append(get_string(kAndWord));
            m_pOperators[k]->Append(get_string(kOrWord));
            column->Add(m_pOperators[k], 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 4);
        }
        // The first code has no operator before it, so only lists 1 to 4 get the handler; k is
        // captured by value so each lambda keeps its own index.
        if (k > 0)
            m_pCodes[k]->Bind(wxEVT_CHOICE, [this, k](wxCommandEvent&) { OnCodeChosen(static_cast<int>(k)); });
    }
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(column, 1, wxEXPAND | wxALL, 10);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(top);
}

void CSearchCodesDlg::SetExpression(const wxString& expression)
{
    m_strExpression = expression;
    const std::vector<SCodeTerm> terms = ParseCodeExpression(expression);
    for (size_t k = 0; k < terms.size() && k < m_pCodes.size(); ++k)
    {
        // An entry is matched by its leading letter and colon; a letter no entry starts with
        // leaves that list's selection untouched.
        const wxString prefix = wxString(terms[k].m_Letter) + ":";
        for (unsigned i = 0; i < m_pCodes[k]->GetCount(); ++i)
            if (m_pCodes[k]->GetString(i).StartsWith(prefix))
            {
                m_pCodes[k]->SetSelection(static_cast<int>(i));
                break;
            }
        if (k < m_pOperators.size() && terms[k].m_nOperator != CodeNoOperator)
            m_pOperators[k]->SetSelection(terms[k].m_nOperator);
    }
}

void CSearchCodesDlg::OnCodeChosen(int index)
{
    wxChoice* before = m_pOperators[static_cast<size_t>(index - 1)];
    // Emptying a code clears the operator before it; choosing one while that operator is unset
    // picks CodeAnd, so choosing in list 2 with operator 1 blank sets operator 1 to CodeAnd.
    if (m_pCodes[static_cast<size_t>(index)]->GetStringSelection().empty())
        before->SetSelection(wxNOT_FOUND);
    else if (before->GetSelection() == wxNOT_FOUND)
        before->SetSelection(CodeAnd);
}

wxString CSearchCodesDlg::BuildExpression() const
{
    std::vector<SCodeTerm> terms;
    for (size_t k = 0; k < m_pCodes.size(); ++k)
    {
        const wxString entry = m_pCodes[k]->GetStringSelection();
        // The terms end at the first empty code list or after a term with no operator, so lists
        // below a gap are never read.
        if (entry.empty())
            break;
        SCodeTerm term;
        // The term's letter is the entry's first character, the same letter SetExpression matches
        // before the colon.
        term.m_Letter = entry[0];
        if (k < m_pOperators.size())
            term.m_nOperator = m_pOperators[k]->GetSelection();
        terms.push_back(term);
        if (term.m_nOperator == CodeNoOperator)
            break;
    }
    return BuildCodeExpression(terms);
}

bool CSearchCodesDlg::TransferDataFromWindow()
{
    m_strExpression = BuildExpression();
    return true;
}

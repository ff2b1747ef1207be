#pragma once

// The column chooser of a field list (CDataBase::ChooseFields): the fields
// the list may offer on the left, the chosen columns in their order on the
// right. Column widths stay with their fields.

#include "melmisc/FieldList.h"

#include <wx/dialog.h>

#include <vector>

class CDataBase;
class wxListBox;

// The fields a list of that type may offer, user fields only with a caption.
std::vector<unsigned> GetChoosableFields(const CDataBase* db, const CFieldList& list);
// The list with the chosen ids in order; each keeps the width it had.
void SetChosenFields(CFieldList& list, const std::vector<unsigned>& chosen);

class CFieldChooserDlg : public wxDialog
{
public:
    CFieldChooserDlg(wxWindow* parent, const CDataBase* db, const CFieldList& list);

    std::vector<unsigned> GetChosen() const { return m_chosen; }
    // Moves a field between the two sides / a chosen field up or down.
    void Choose(unsigned id);
    void Remove(unsigned id);
    void Move(int index, int delta);

private:
    void Fill();
    wxString Name(unsigned id) const;

    const CDataBase* m_pDataBase;
    std::vector<unsigned> m_all;
    std::vector<unsigned> m_chosen;
    wxListBox* m_pAvailable = nullptr;
    wxListBox* m_pChosen = nullptr;
};

/*
 * Runs the loan dialog for one CD and stores the outcome. OK writes the loan and the returned
 * result ends it, while cancel changes nothing. A failed write shows error 39602, and the dialog's
 * result is returned either way.
 */
#include "catalog/LendCD.h"

#include "MessageBoxes.h"
#include "catalog/LoanBook.h"
#include "catalog/VerleihInfo.h"

int LendCD(CDataBase& db, long idcd, const wxString& artist, const wxString& title, wxWindow* parent)
{
    CLoanBook loans(db);
    SLoan loan;
    const bool lent = loans.Read(idcd, loan);
    // The id is set after Read, so the loan written always belongs to idcd whatever Read filled
    // in.
    loan.m_IDCD = idcd;
    CVerleihInfo info(parent);
    info.m_strArtist = artist;
    info.m_strTitle = title;
    info.m_strLentTo = loan.m_strLentTo;
    info.m_strComment = loan.m_strComment;
    info.m_LentOn = loan.m_LentOn;
    info.m_bReturnDateActive = loan.m_ReturnDate.IsValid();
    info.m_ReturnDate = loan.m_ReturnDate;
    // Only a lent CD can come back.
    const int result = info.DoModal(lent ? 1 : 0);
    bool written = true;
    if (result == wxID_OK)
    {
        loan.m_strLentTo = info.m_strLentTo;
        loan.m_strComment = info.m_strComment;
        loan.m_LentOn = info.m_LentOn;
        // An unchecked return date is stored as an invalid wxDateTime, which the next call reads
        // back as an inactive date through IsValid.
        loan.m_ReturnDate = info.m_bReturnDateActive ? info.m_ReturnDate : wxDateTime();
        written = loans.Lend(loan);
    }
    else if (result == CVerleihInfo::kReturned)
        written = loans.Return(idcd);
    if (!written)
        ErrorResBox(parent, 39602);
    return result;
}

#pragma once

// The lent CDs of a catalog (table VerlieheneCDs): who has which CD since
// when and until when. Dates are whole days, stored as "yyyymmdd"; a loan
// without a return date stores NULL there and is never overdue.

#include <wx/datetime.h>
#include <wx/string.h>

#include <vector>

class CDataBase;

struct SLoan
{
    long m_IDCD = 0;
    wxString m_strArtist; // read with the list, never written
    wxString m_strTitle;  // read with the list, never written
    wxString m_strLentTo;
    wxDateTime m_LentOn;     // invalid: not set
    wxDateTime m_ReturnDate; // invalid: no return date
    wxString m_strComment;
};

class CLoanBook
{
public:
    // The columns of the lending manager, which sort the list.
    enum ESortColumn
    {
        SortArtist,
        SortTitle,
        SortLentTo,
        SortLentOn,
        SortReturnDate,
        SortComment,
        SortColumnCount
    };

    explicit CLoanBook(CDataBase& db) : m_db(db) {}

    // All loans with the CD's artist and title, ascending by the column.
    std::vector<SLoan> ReadAll(int sortColumn) const;
    // One CD's loan; false when the CD is not lent.
    bool Read(long idcd, SLoan& loan) const;
    // Lends a CD, or changes its loan when it is lent already.
    bool Lend(const SLoan& loan);
    // The CD came back: its loan goes.
    bool Return(long idcd);

    // A loan is overdue when its return date is set and not after today.
    static bool IsOverdue(const SLoan& loan, const wxDateTime& today);

    static wxString DateToStored(const wxDateTime& date);
    static wxDateTime StoredToDate(const wxString& stored);

private:
    CDataBase& m_db;
};

/*
 * Reads and writes the VerlieheneCDs table through CDataBase with bound statements. ReadAll and
 * Read share one SELECT that joins each loan to its CD and artist, and ReadLoanRow turns a result
 * row into an SLoan. Lend and Return write the table. Dates pass through DateToStored and
 * StoredToDate, and StoredOrNull writes an invalid date as NULL.
 */
#include "catalog/LoanBook.h"

#include "DataBase.h"
#include "DbStatement.h"

namespace
{
// The ORDER BY of each sort column; fixed texts only.
const char* const kSortFields[CLoanBook::SortColumnCount] = {
    "Artist.szArtistName",           "CD.szTitel",
    "VerlieheneCDs.VerliehenAn",     "VerlieheneCDs.VerliehenAm",
    "VerlieheneCDs.RueckgabeTermin", "VerlieheneCDs.Kommentar"};

// The text ends with a space, so WHERE or ORDER BY can be appended directly; the LEFT JOIN keeps
// loans whose CD has no artist row.
const char* const kLoanSelect = "SELECT CD.IDCD, Artist.szArtistName, CD.szTitel, VerlieheneCDs.VerliehenAn, "
                                "VerlieheneCDs.VerliehenAm, VerlieheneCDs.RueckgabeTermin, VerlieheneCDs.Kommentar "
                                "FROM VerlieheneCDs INNER JOIN CD ON CD.IDCD = VerlieheneCDs.IDCD "
                                "LEFT JOIN Artist ON Artist.IDArtist = CD.IDArtist ";

SLoan ReadLoanRow(const CDbStatement& st)
{
    SLoan loan;
    // The column indices follow the order of the SELECT list in kLoanSelect.
    loan.m_IDCD = static_cast<long>(st.GetInt(0));
    loan.m_strArtist = st.GetText(1);
    loan.m_strTitle = st.GetText(2);
    loan.m_strLentTo = st.GetText(3);
    loan.m_LentOn = CLoanBook::StoredToDate(st.GetText(4));
    loan.m_ReturnDate = CLoanBook::StoredToDate(st.GetText(5));
    loan.m_strComment = st.GetText(6);
    return loan;
}

CDbValue StoredOrNull(const wxDateTime& date)
{
    if (!date.IsValid())
        return std::monostate{};
    return CLoanBook::DateToStored(date);
}
} // namespace

std::vector<SLoan> CLoanBook::ReadAll(int sortColumn) const
{
    std::vector<SLoan> loans;
    // An out-of-range column falls back to the artist, which keeps the kSortFields lookup inside
    // the array; CD.IDCD then orders loans with equal keys.
    if (sortColumn < 0 || sortColumn >= SortColumnCount)
        sortColumn = SortArtist;
    // Loans without a return date sort first (NULL before every date).
    CDbStatement st(m_db.GetConnection(), wxString(kLoanSelect) + "ORDER BY " + kSortFields[sortColumn] + ", CD.IDCD");
    while (st.Step())
        loans.push_back(ReadLoanRow(st));
    return loans;
}

bool CLoanBook::Read(long idcd, SLoan& loan) const
{
    CDbStatement st(m_db.GetConnection(), wxString(kLoanSelect) + "WHERE VerlieheneCDs.IDCD = ?");
    if (!st.Bind(DbValues(idcd)) || !st.Step())
        return false;
    loan = ReadLoanRow(st);
    return true;
}

bool CLoanBook::Lend(const SLoan& loan)
{
    // INSERT OR REPLACE replaces the row with the same key, so lending a CD that is already lent
    // changes its loan; artist and title are not written.
    return m_db.ExecuteSQL("INSERT OR REPLACE INTO VerlieheneCDs (IDCD, VerliehenAn, VerliehenAm, RueckgabeTermin, "
                           "Kommentar) VALUES (?, ?, ?, ?, ?)",
                           CDbValues{int64_t{loan.m_IDCD}, loan.m_strLentTo, StoredOrNull(loan.m_LentOn),
                                     StoredOrNull(loan.m_ReturnDate), loan.m_strComment});
}

bool CLoanBook::Return(long idcd)
{
    return m_db.ExecuteSQL("DELETE FROM VerlieheneCDs WHERE IDCD = ?", DbValues(idcd));
}

bool CLoanBook::IsOverdue(const SLoan& loan, const wxDateTime& today)
{
    // Dates are compared as whole days, so a loan due today is already overdue.
    return loan.m_ReturnDate.IsValid() && loan.m_ReturnDate.GetDateOnly() <= today.GetDateOnly();
}

wxString CLoanBook::DateToStored(const wxDateTime& date)
{
    return date.IsValid() ? date.Format("%Y%m%d") : wxString();
}

wxDateTime CLoanBook::StoredToDate(const wxString& stored)
{
    wxDateTime date;
    wxString::const_iterator end;
    // Only exactly eight characters that the format consumes to the end count as a date; anything
    // else, the empty string included, gives an invalid date.
    if (stored.length() != 8 || !date.ParseFormat(stored, "%Y%m%d", &end) || end != stored.end())
        return wxDateTime();
    return date.GetDateOnly();
}

/*
 * Turns a CSelection into SQL conditions with bound values and into an ORDER BY list. Each
 * criterion that is set adds one condition through CSqlText::And, so criteria combine with AND,
 * and a number of 0 or an empty text adds nothing. Typed texts are matched as substrings with
 * LIKE, code expressions become instr tests on a code column, and typed dates are first turned
 * into the stored form. The first parameter of each builder decides whether the result starts with
 * "AND " so it can be appended to an existing WHERE. Sort fields map to column expressions and are
 * filtered by the tables the caller's statement has.
 */
#include "WhereBuilder.h"

#include "DataBase.h"
#include "Selection.h"

#include <wx/arrstr.h>

#include <algorithm>

namespace
{
bool IsDigits(const wxString& s)
{
    // An empty part is not digits, so a date like "1..1999" is kept as typed.
    return !s.empty() && std::all_of(s.begin(), s.end(), [](wxUniChar c) { return c >= '0' && c <= '9'; });
}

// Lower-case operator words of both languages of the program.
bool IsWord(const wxString& word, const char* english, const char* german)
{
    // Both sides are compared in lower case, so "AND", "And" and "and" all count.
    wxString w = word.Lower();
    return w == english || w == wxString::FromUTF8(german);
}

void AddBounds(CSqlText& where, const wxString& column, long from, long to)
{
    // 0 means no bound: from 60000 and to 0 gives only "column >= ?" with 60000.
    if (from != 0)
        where.And(CSqlText(column + " >= ?", DbValues(from)));
    if (to != 0)
        where.And(CSqlText(column + " <= ?", DbValues(to)));
}

void AddContains(CSqlText& where, const wxString& column, const wxString& text)
{
    if (!text.empty())
        where.And(ContainsCondition(column, text));
}

CSqlText Finish(CSqlText where, int first)
{
    // A nonzero first leaves the text as it is for a fresh WHERE; otherwise "AND " goes in front
    // so it can follow other conditions. An empty result stays empty either way.
    if (where.IsEmpty() || first)
        return where;
    return CSqlText("AND ") + where;
}
} // namespace

wxString LikeContains(const wxString& text)
{
    wxString pattern = "%";
    for (wxUniChar c : text)
    {
        // Example: "50%_off" gives "%50\%\_off%", so % and _ are matched as characters, not as
        // wildcards.
        if (c == '\\' || c == '%' || c == '_')
            pattern += '\\';
        pattern += c;
    }
    return pattern + "%";
}

CSqlText ContainsCondition(const wxString& column, const wxString& text)
{
    return CSqlText(column + " LIKE ? ESCAPE '\\'", DbValues(LikeContains(text)));
}

CSqlText CodeCondition(const wxString& column, const wxString& expression)
{
    if (expression.empty())
        return CSqlText();
    // The text is split on single spaces, so two spaces in a row give an empty word, and reading
    // stops there.
    wxArrayString words = wxSplit(expression.Strip(wxString::both), ' ', '\0');
    wxString sql;
    CDbValues values;
    // Even indices hold letters and odd ones operators: "a und b oder c" gives three instr tests
    // joined by AND and OR with the values A, B and C.
    for (size_t i = 0; i < words.size(); i += 2)
    {
        wxString letter = words[i].Upper();
        // Only a single letter from A to Z counts; "A and 12" stops at "12" and keeps just the
        // test for A.
        if (letter.length() != 1 || letter[0] < 'A' || letter[0] > 'Z')
            break;
        // The column and the letter are both upper-cased, so the test ignores case.
        sql += "instr(upper(" + column + "), ?) > 0";
        values.emplace_back(letter);
        if (i + 1 >= words.size())
            break;
        if (IsWord(words[i + 1], "and", "und"))
            sql += " AND ";
        else if (IsWord(words[i + 1], "or", "oder"))
            sql += " OR ";
        else
            break;
    }
    // A dangling operator (the text ended or broke after it) is dropped.
    for (const char* tail : {" AND ", " OR "})
        if (sql.EndsWith(tail))
            sql.Truncate(sql.length() - wxStrlen(tail));
    if (sql.empty())
        return CSqlText();
    // The parentheses keep an OR inside when the result is joined to other conditions with AND.
    return CSqlText("(" + sql + ")", values);
}

wxString DateBound(const wxString& typed)
{
    wxString text = typed.Strip(wxString::both);
    wxArrayString parts = wxSplit(text, '.', '\0');
    for (wxString& p : parts)
        p.Trim(true).Trim(false);
    // Each part is trimmed first, so "3 . 7 . 1999" is read like "3.7.1999".
    bool digits = std::all_of(parts.begin(), parts.end(), IsDigits);
    // A blank date splits into no parts at all.
    if (parts.empty() || !digits || parts.back().length() != 4)
        return text;
    long d = 0, m = 0;
    switch (parts.size())
    {
    // A lone four-digit year is already in the stored form.
    case 1:
        return text;
    case 2:
        // Example: "7.1999" gives "199907"; the year must be the last part and four digits long.
        return parts[0].ToLong(&m) ? wxString::Format("%s%02ld", parts[1], m) : text;
    case 3:
        // Example: "3.7.1999" gives "19990703"; day and month get a leading zero.
        return parts[0].ToLong(&d) && parts[1].ToLong(&m) ? wxString::Format("%s%02ld%02ld", parts[2], m, d) : text;
    default:
        return text;
    }
}

// ---- the conditions of a selection -------------------------------------------

CSqlText CDataBase::GetCDWhereString(const CSelection& s, int quick, int first, int noArtistTable) const
{
    CSqlText where;
    AddBounds(where, "CD.dwGesamtlaenge", s.m_lCDLengthFrom, s.m_lCDLengthTo);
    AddBounds(where, "CD.cAnzahlLieder", s.m_nTracksFrom, s.m_nTracksTo);
    if (s.m_nCDType == CDTypeNoSampler)
        where.And("CD.bCDSampler = 0");
    else if (s.m_nCDType == CDTypeOnlySampler)
        where.And("CD.bCDSampler <> 0");
    if (!s.m_strArtist.empty())
    {
        // Only a quick query that joins the Artist table may use its column directly; otherwise a
        // subquery finds the artist ids.
        if (quick && !noArtistTable)
            where.And(ContainsCondition("Artist.szArtistName", s.m_strArtist));
        else
            where.And(SqlFormat("CD.IDArtist IN (SELECT IDArtist FROM Artist WHERE %s)",
                                {ContainsCondition("szArtistName", s.m_strArtist)}));
    }
    AddContains(where, "CD.szTitel", s.m_strTitle);
    // Category and medium must match their name exactly, not as a substring.
    if (!s.m_strCategory.empty())
        where.And(CSqlText("CD.IDKategorie IN (SELECT IDKategorie FROM Kategorie WHERE szKategorie = ?)",
                           DbValues(s.m_strCategory)));
    if (!s.m_strMedium.empty())
        where.And(CSqlText("CD.IDMedium IN (SELECT IDMedium FROM Medium WHERE szMedium = ?)", DbValues(s.m_strMedium)));
    AddContains(where, "CD.szArchivNummer", s.m_strArchiveNumber);
    // Stored dates are "yyyymmdd" (or shorter); a shorter bound covers its
    // whole year or month.
    if (!s.m_strDateFrom.Strip(wxString::both).empty())
        where.And(CSqlText("(CD.szDatum <> '' AND CD.szDatum >= ?)", DbValues(DateBound(s.m_strDateFrom))));
    if (!s.m_strDateTo.Strip(wxString::both).empty())
    {
        // The to-bound compares only as many leading characters as it has: "199907" takes
        // substr(CD.szDatum, 1, 6), so every date in July 1999 stays in.
        wxString to = DateBound(s.m_strDateTo);
        where.And(CSqlText("(CD.szDatum <> '' AND substr(CD.szDatum, 1, ?) <= ?)",
                           DbValues(static_cast<long>(to.length()), to)));
    }
    where.And(CodeCondition("CD.szKennzeichen", s.m_strCDCodes));
    AddContains(where, "CD.szKommentar", s.m_strCDComment);
    for (int i = 0; i < 5; ++i)
        if (!s.m_strCDField[i].empty())
            AddContains(where, wxString::Format("CD.szFeld%d", i + 1), s.m_strCDField[i]);
    return Finish(where, first);
}

CSqlText CDataBase::GetTrackWhereString(const CSelection& s, int /*quick*/, int first, int /*noArtistTable*/) const
{
    // The quick and artist-table flags are not read, so every statement gets the same track
    // conditions.
    CSqlText where;
    // The track's own artist, whatever Artist table the statement joins.
    if (!s.m_strTrackArtist.empty())
        where.And(SqlFormat("Lied.IDArtist IN (SELECT IDArtist FROM Artist WHERE %s)",
                            {ContainsCondition("szArtistName", s.m_strTrackArtist)}));
    AddContains(where, "Lied.szTitel", s.m_strTrackName);
    AddBounds(where, "Lied.dwLaenge", s.m_lTrackLengthFrom, s.m_lTrackLengthTo);
    AddBounds(where, "Lied.wBpm", s.m_nBpmFrom, s.m_nBpmTo);
    where.And(CodeCondition("Lied.szKennzeichen", s.m_strTrackCodes));
    AddContains(where, "Lied.szKommentar", s.m_strTrackComment);
    AddContains(where, "Lied.szLiedtext", s.m_strLyrics);
    for (int i = 0; i < 5; ++i)
        if (!s.m_strTrackField[i].empty())
            AddContains(where, wxString::Format("Lied.szFeld%d", i + 1), s.m_strTrackField[i]);
    AddContains(where, "Lied.szNameRecDatei", s.m_strSoundFile);
    return Finish(where, first);
}

CSqlText CDataBase::GetWhereString(const CSelection& s, int quick, int first) const
{
    // Both halves are built without a leading AND and are joined here, so Finish puts at most one
    // "AND " in front of the whole.
    CSqlText where = GetCDWhereString(s, quick, 1, 0);
    where.And(GetTrackWhereString(s, quick, 1, 0));
    return Finish(where, first);
}

// ---- sort order ---------------------------------------------------------------

namespace
{
// The sort expression of a field id and the table it needs; empty for a field
// that cannot be sorted.
wxString SortExpression(unsigned id, int& table)
{
    // Ids below the first track field belong to the CD table; the artist fields switch this to the
    // Artist table below.
    table = id < field::kFirstTrackField ? SqlTableCD : SqlTableLied;
    if (id >= field::kCDUser1 && id < field::kCDUser1 + 5)
        return wxString::Format("CD.szFeld%u", id - field::kCDUser1 + 1);
    if (id >= field::kTrackUser1 && id < field::kTrackUser1 + 5)
        return wxString::Format("Lied.szFeld%u", id - field::kTrackUser1 + 1);
    switch (id)
    {
    case field::kCDLength:
        return "CD.dwGesamtlaenge";
    case field::kCDTrackCount:
        return "CD.cAnzahlLieder";
    case field::kCDSet:
        // A CD set sorts by the set's name, then by the CD's number in the set.
        return "(SELECT szCDSetName FROM CDSet WHERE CDSet.IDCDSet = CD.IDCDSet), CD.wNummerImSet";
    case field::kSampler:
        return "CD.bCDSampler";
    case field::kCDArtist:
    case field::kTrackArtist:
        table = SqlTableArtist;
        return "Artist.szArtistName";
    case field::kCDTitle:
        return "CD.szTitel";
    case field::kCategory:
        return "(SELECT szKategorie FROM Kategorie WHERE Kategorie.IDKategorie = CD.IDKategorie)";
    case field::kDate:
        return "CD.szDatum";
    case field::kCDCodes:
        return "CD.szKennzeichen";
    case field::kCDComment:
        return "CD.szKommentar";
    case field::kArchiveNumber:
        return "CD.szArchivNummer";
    case field::kMedium:
        return "(SELECT szMedium FROM Medium WHERE Medium.IDMedium = CD.IDMedium)";
    case field::kTrackTitle:
        return "Lied.szTitel";
    case field::kTrackLength:
        return "Lied.dwLaenge";
    case field::kTrackNumber:
        return "Lied.wLiedNummer";
    case field::kBpm:
        return "Lied.wBpm";
    case field::kTrackCodes:
        return "Lied.szKennzeichen";
    case field::kTrackComment:
        return "Lied.szKommentar";
    case field::kLyrics:
        return "Lied.szLiedtext";
    case field::kRecordedFile:
    case field::kSoundFile:
        // Both file fields sort by the recorded file's name.
        return "Lied.szNameRecDatei";
    default:
        // Any other id cannot be sorted and is skipped by GetOrderString.
        return wxString();
    }
}
} // namespace

wxString CDataBase::GetOrderString(const CSelection& s, int tables) const
{
    wxString order;
    // At most three keys are used, even when more fields are stored.
    int keys = std::min(s.m_Fields.GetSize(), kSortKeys);
    for (int i = 0; i < keys; ++i)
    {
        int table = 0;
        wxString expression = SortExpression(s.m_Fields[i], table);
        // tables is a mask of the tables the statement has; a key on a table it lacks is skipped,
        // not treated as an error.
        if (expression.empty() || !(tables & table))
            continue;
        if (s.m_nSortKey[i] == kSortDescending)
        {
            // Each part of a composite key goes the same way.
            expression.Replace(", ", " DESC, ");
            expression += " DESC";
        }
        // An empty result means there is no ORDER BY list at all.
        order += (order.empty() ? "" : ", ") + expression;
    }
    return order;
}

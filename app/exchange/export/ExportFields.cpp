/*
 * Describes each export field by its code. Its name comes from a string id in the tables below or,
 * where the id is 0, from the catalog's captions. Its row value is either a string member returned
 * by pointer or a number written as text. The tables are indexed by code minus 1, so the name
 * functions check the code with IsValidCode first.
 */
#include "exchange/export/ExportFields.h"

#include "CDInfo.h"
#include "DataBase.h"
#include "MessageBoxes.h"
#include "Misc.h"

namespace
{
// String ids of the fixed names, by code (0: the catalog's caption).
constexpr int kCDNameIds[kExportCDFieldCount] = {166, 165, 167, 169, 170, 172, 173, 164,
                                                 171, 174, 179, 180, 0,   0,   0,   406};
// Zero entries mark the caption fields: CD codes 13 to 15 and track codes 7 and 8.
constexpr int kTrackNameIds[kExportTrackFieldCount] = {189, 194, 190, 191, 192, 193, 0, 0};

bool IsValidCode(EExportFieldKind kind, int code)
{
    return code >= 1 && code <= ExportFieldCount(kind);
}

wxString Caption(EExportFieldKind kind, int code, const CDataBase& db)
{
    // Called only for a zero-id code, which keeps the indices in range: track 7 and 8 take
    // m_strTrackFields[0] and [1], CD 14 and 15 take m_strCDFields[0] and [1], and CD 13 takes the
    // date caption.
    if (kind == ExportTrackFields)
        return db.m_strTrackFields[code - 7];
    return code == 13 ? db.m_strDateField : db.m_strCDFields[code - 14];
}

wxString Number(long value)
{
    return wxString::Format("%ld", value);
}
} // namespace

wxString ExportFieldName(EExportFieldKind kind, int code, const CDataBase& db)
{
    if (!IsValidCode(kind, code))
        return wxString();
    int id = kind == ExportCDFields ? kCDNameIds[code - 1] : kTrackNameIds[code - 1];
    return id ? get_string(id) : Caption(kind, code, db);
}

bool IsExportFieldOffered(EExportFieldKind kind, int code, const CDataBase& db)
{
    if (!IsValidCode(kind, code))
        return false;
    int id = kind == ExportCDFields ? kCDNameIds[code - 1] : kTrackNameIds[code - 1];
    // The || stops before Caption for a fixed-name code, so Caption never receives one.
    return id != 0 || !Caption(kind, code, db).empty();
}

const wxString* ExportCDFieldText(int code, const CCDInfo& cd)
{
    switch (code)
    {
    case 1:
        return &cd.m_strTitel;
    case 2:
        return &cd.m_strArtist;
    case 3:
        return &cd.m_strKategorie;
    case 4:
        return &cd.m_strKennzeichen;
    case 5:
        return &cd.m_strKommentar;
    case 8:
        return &cd.m_strCDSet;
    case 10:
        return &cd.m_strBildDatei;
    case 12:
        return &cd.m_strIdentity;
    case 13:
        return &cd.m_strDatum;
    case 14:
        return &cd.m_strFeld[0];
    case 15:
        return &cd.m_strFeld[1];
    case 16:
        return &cd.m_strMedium;
    default:
        return nullptr;
    }
}

wxString ExportCDFieldValue(int code, const CCDInfo& cd)
{
    // String fields come straight from the row; the numeric codes 6, 9 and 11 are written in
    // decimal, 7 goes through CMisc::Long2Time, and any other code gives empty text.
    if (const wxString* text = ExportCDFieldText(code, cd))
        return *text;
    switch (code)
    {
    case 6:
        return Number(cd.m_nAnzahlLieder);
    case 7:
        return CMisc::Long2Time(cd.m_lGesamtlaenge);
    case 9:
        return Number(cd.m_nNummerImSet);
    case 11:
        return Number(cd.m_lIDCD);
    default:
        return wxString();
    }
}

const wxString* ExportTrackFieldText(int code, const CTrackInfo& track)
{
    switch (code)
    {
    case 1:
        return &track.m_strTitel;
    case 2:
        return &track.m_strArtist;
    case 5:
        return &track.m_strKennzeichen;
    case 6:
        return &track.m_strKommentar;
    case 7:
        return &track.m_strFeld[0];
    case 8:
        return &track.m_strFeld[1];
    default:
        return nullptr;
    }
}

wxString ExportTrackFieldValue(int code, const CTrackInfo& track)
{
    // Track code 3 goes through CMisc::Long2Time and 4 is written in decimal; unknown codes give
    // empty text.
    if (const wxString* text = ExportTrackFieldText(code, track))
        return *text;
    switch (code)
    {
    case 3:
        return CMisc::Long2Time(track.m_lLaenge);
    case 4:
        return Number(track.m_nBpm);
    default:
        return wxString();
    }
}

#pragma once

// The fields a text export can write: CD fields with the codes 1 to 16,
// track fields with the codes 1 to 8, their names in the wizard's lists and
// the header line, and the text each writes for a catalog row.

#include <wx/string.h>

class CCDInfo;
class CDataBase;
struct CTrackInfo;

constexpr int kExportCDFieldCount = 16;
constexpr int kExportTrackFieldCount = 8;

enum EExportFieldKind
{
    ExportCDFields,
    ExportTrackFields
};

// The highest code of a kind.
constexpr int ExportFieldCount(EExportFieldKind kind)
{
    return kind == ExportCDFields ? kExportCDFieldCount : kExportTrackFieldCount;
}

// The name of a field in the lists and the header; the date and user fields
// take the catalog's captions. Empty for an unknown code.
wxString ExportFieldName(EExportFieldKind kind, int code, const CDataBase& db);

// Whether the lists offer a field: every code of the kind, the date and user
// fields only while the catalog gives them a caption.
bool IsExportFieldOffered(EExportFieldKind kind, int code, const CDataBase& db);

// The text a CD field / track field writes for a row.
wxString ExportCDFieldValue(int code, const CCDInfo& cd);
wxString ExportTrackFieldValue(int code, const CTrackInfo& track);

// The row's own text that a field writes as it stands, so that it need not
// be copied; null for the fields whose text is made from a number (counts,
// ids, lengths) and for an unknown code.
const wxString* ExportCDFieldText(int code, const CCDInfo& cd);
const wxString* ExportTrackFieldText(int code, const CTrackInfo& track);

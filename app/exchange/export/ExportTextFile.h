#pragma once

// Writes the CDs of a catalog that pass a selection, in its order, into a
// text file: one record per CD made of the chosen CD fields followed by one
// group of the chosen track fields per track position. It reads the catalog
// through a connection of its own, so it may run on a worker thread while
// the program keeps its catalog open.
//
// Values are written as UTF-8. A value (or header name) holding the field
// separator, the record separator, a line break or a double quote is
// written in double quotes with its inner quotes doubled, so that columns
// never shift.

#include "exchange/export/ExportTextSettings.h"

#include "Selection.h"

#include <wx/string.h>

#include <atomic>
#include <functional>
#include <vector>

// Track groups of the layout with a header, and the most of the other one.
constexpr int kExportMaxTrackGroups = 99;

// What one export writes, as the wizard's pages hold it.
struct SExportTextJob
{
    wxString strCatalogPath;
    wxString strFileName;
    // Separator texts as typed or picked (see ConvertSeparator).
    wxString strFieldSeparator;
    wxString strRecordSeparator;
    EExportLayout nLayout = ExportLayoutVariable;
    std::vector<int> cdCodes;
    std::vector<int> trackCodes;
    CSelection selection;
};

enum class EExportResult
{
    Written,
    Cancelled,
    CatalogNotOpened,
    FileNotCreated,
    FileNotWritten,
    TargetInUse // the file is one the program holds open, a catalog above all
};

class CExportTextFile
{
public:
    // Called after each CD written: the CDs done and the CDs selected.
    using ProgressFn = std::function<void(long done, long total)>;

    // The bytes a separator text stands for: the Enter-key text of the
    // running language gives CR LF, "TAB" a tab, any other text itself.
    static wxString ConvertSeparator(const wxString& text, const wxString& enterKeyText);
    // A value as written between the (converted) separators.
    static wxString QuoteValue(const wxString& value, const wxString& fieldSeparator, const wxString& recordSeparator);

    // Writes the file. enterKeyText is the running language's name of the
    // Enter key; cancel is looked at between CDs.
    EExportResult Write(const SExportTextJob& job, const wxString& enterKeyText, const std::atomic<bool>& cancel,
                        const ProgressFn& progress = {});

    // Why the catalog could not be opened, after CatalogNotOpened.
    const wxString& GetCatalogError() const { return m_strCatalogError; }
    // The number of CD records written.
    long GetRecordCount() const { return m_nRecords; }

private:
    wxString m_strCatalogError;
    long m_nRecords = 0;
};

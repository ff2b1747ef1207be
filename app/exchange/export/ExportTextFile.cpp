#include "exchange/export/ExportTextFile.h"

#include "exchange/export/ExportFields.h"
#include "exchange/export/ExportTargetFile.h"

#include "CDInfo.h"
#include "DataBase.h"

#include <algorithm>

namespace
{
// Collects the values of one line and joins them with the field separator.
class CLineBuilder
{
public:
    CLineBuilder(const wxString& fieldSeparator, const wxString& recordSeparator)
        : m_field(fieldSeparator), m_record(recordSeparator)
    {
    }

    void Add(const wxString& value)
    {
        if (m_count++ > 0)
            m_line += m_field;
        m_line += CExportTextFile::QuoteValue(value, m_field, m_record);
    }

    std::string Finish()
    {
        m_line += m_record;
        std::string bytes = m_line.utf8_string();
        m_line.clear();
        m_count = 0;
        return bytes;
    }

private:
    const wxString& m_field;
    const wxString& m_record;
    wxString m_line;
    int m_count = 0;
};

void AddHeader(CLineBuilder& line, const SExportTextJob& job, const CDataBase& db, int groups)
{
    for (int code : job.cdCodes)
        line.Add(ExportFieldName(ExportCDFields, code, db));
    for (int group = 1; group <= groups; ++group)
        for (int code : job.trackCodes)
            line.Add(ExportFieldName(ExportTrackFields, code, db) + wxString::Format(" %d", group));
}

void AddRecord(CLineBuilder& line, const SExportTextJob& job, const CCDInfo& cd, int groups)
{
    for (int code : job.cdCodes)
        line.Add(ExportCDFieldValue(code, cd));
    for (int i = 0; i < groups; ++i)
    {
        const CTrackInfo* track = cd.GetTrack(i);
        for (int code : job.trackCodes)
            line.Add(track ? ExportTrackFieldValue(code, *track) : wxString());
    }
}
} // namespace

wxString CExportTextFile::ConvertSeparator(const wxString& text, const wxString& enterKeyText)
{
    if (text == enterKeyText)
        return "\r\n";
    if (text == "TAB")
        return "\t";
    return text;
}

wxString CExportTextFile::QuoteValue(const wxString& value, const wxString& fieldSeparator,
                                     const wxString& recordSeparator)
{
    const bool quote = value.find_first_of("\"\r\n") != wxString::npos ||
                       (!fieldSeparator.empty() && value.find(fieldSeparator) != wxString::npos) ||
                       (!recordSeparator.empty() && value.find(recordSeparator) != wxString::npos);
    if (!quote)
        return value;
    wxString quoted = value;
    quoted.Replace("\"", "\"\"");
    return "\"" + quoted + "\"";
}

EExportResult CExportTextFile::Write(const SExportTextJob& job, const wxString& enterKeyText,
                                     const std::atomic<bool>& cancel, const ProgressFn& progress)
{
    m_nRecords = 0;
    m_strCatalogError.clear();
    const wxString fieldSeparator = ConvertSeparator(job.strFieldSeparator, enterKeyText);
    const wxString recordSeparator = ConvertSeparator(job.strRecordSeparator, enterKeyText);

    // A connection of its own, read-only: the program's stays as it is.
    CDataBase db;
    if (!db.Open(job.strCatalogPath, 1, 0))
    {
        m_strCatalogError = db.GetLastError();
        return EExportResult::CatalogNotOpened;
    }
    db.ReadAllCategories();
    db.ReadAllCodes();
    db.ReadAllMedia();
    db.ReadDBProperties();

    CExportTargetFile file;
    if (!file.Create(job.strFileName))
        return file.IsTargetInUse() ? EExportResult::TargetInUse : EExportResult::FileNotCreated;

    CLineBuilder line(fieldSeparator, recordSeparator);
    CCDInfo cd;
    int pass = 1;
    auto report = [&](long done)
    {
        if (progress)
            progress(pass, done, db.GetCount());
    };

    db.Select(job.selection);
    if (db.FindFirst(&cd, FindCDsWithTracks) <= 0)
        return file.Commit() ? EExportResult::Written : EExportResult::FileNotWritten;

    int groups = kExportMaxTrackGroups;
    if (job.nLayout == ExportLayoutHeader)
    {
        AddHeader(line, job, db, groups);
        file.Write(line.Finish());
    }
    else
    {
        // The longest CD of the selection sets the number of track groups.
        int longest = 0;
        long done = 0;
        do
        {
            if (cancel)
                return EExportResult::Cancelled;
            longest = std::max(longest, cd.GetTrackCount());
            report(++done);
        } while (db.FindNext(&cd, 1) > 0);
        groups = std::min(longest, kExportMaxTrackGroups);
        pass = 2;
        if (db.FindFirst(&cd, FindCDsWithTracks) <= 0)
            return file.Commit() ? EExportResult::Written : EExportResult::FileNotWritten;
    }

    long done = 0;
    do
    {
        if (cancel)
            return EExportResult::Cancelled;
        AddRecord(line, job, cd, groups);
        if (!file.Write(line.Finish()))
            return EExportResult::FileNotWritten;
        ++m_nRecords;
        report(++done);
    } while (db.FindNext(&cd, 1) > 0);

    return file.Commit() ? EExportResult::Written : EExportResult::FileNotWritten;
}

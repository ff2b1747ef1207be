#include "exchange/export/ExportTextFile.h"

#include "exchange/export/ExportFields.h"
#include "exchange/export/ExportTargetFile.h"

#include "CDInfo.h"
#include "DataBase.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace
{
// Collects the values of one line as UTF-8 and joins them with the field
// separator: each value is converted once, straight into the line, with no
// buffer of its own.
class CLineBuilder
{
public:
    CLineBuilder(const wxString& fieldSeparator, const wxString& recordSeparator)
        : m_field(fieldSeparator.utf8_string()), m_record(recordSeparator.utf8_string())
    {
        for (char c : {'"', '\r', '\n'})
            m_mayQuote[static_cast<unsigned char>(c)] = true;
        for (const std::string* separator : {&m_field, &m_record})
            if (!separator->empty())
                m_mayQuote[static_cast<unsigned char>(separator->front())] = true;
    }

    // Quoted as CExportTextFile::QuoteValue quotes it: a separator, a line
    // break or a quote is found in the UTF-8 bytes as in the characters. A
    // value that is no valid Unicode is written empty, as wxString's own
    // UTF-8 conversion gives it.
    void Add(const wxString& value)
    {
        if (m_count++ > 0)
            m_line += m_field;
        const size_t start = m_line.size();
        const size_t length = value.length();
        if (length == 0)
            return;
        // UTF-8 takes at most four bytes a character.
        m_line.resize(start + 4 * length);
        const size_t bytes = wxMBConvStrictUTF8().FromWChar(&m_line[start], 4 * length, value.wc_str(), length);
        m_line.resize(bytes == wxCONV_FAILED ? start : start + bytes);
        QuoteFrom(start);
    }

    // The line with its record separator; valid until the next Add.
    const std::string& Finish()
    {
        m_line += m_record;
        m_count = 0;
        return m_line;
    }
    void Clear() { m_line.clear(); }

private:
    // Whether a value holds a quote, a line break or a separator: one pass
    // over its bytes, which stops only where one of these may begin.
    bool NeedsQuotes(std::string_view text) const
    {
        for (size_t at = 0; at < text.size(); ++at)
        {
            const char c = text[at];
            if (!m_mayQuote[static_cast<unsigned char>(c)])
                continue;
            if (c == '"' || c == '\r' || c == '\n')
                return true;
            const std::string_view rest = text.substr(at);
            if ((!m_field.empty() && rest.starts_with(m_field)) || (!m_record.empty() && rest.starts_with(m_record)))
                return true;
        }
        return false;
    }

    // Puts the value that begins at start in quotes when it needs them.
    void QuoteFrom(size_t start)
    {
        const std::string_view text = std::string_view(m_line).substr(start);
        if (!NeedsQuotes(text))
            return;
        std::string quoted = "\"";
        for (char c : text)
        {
            if (c == '"')
                quoted += '"';
            quoted += c;
        }
        quoted += '"';
        m_line.replace(start, std::string::npos, quoted);
    }

    const std::string m_field;
    const std::string m_record;
    // The bytes a quote, a line break or a separator begins with.
    std::array<bool, 256> m_mayQuote{};
    std::string m_line;
    int m_count = 0;
};

// The search columns the CD fields write.
unsigned SearchColumnsOf(const std::vector<int>& cdCodes)
{
    unsigned columns = 0;
    for (int code : cdCodes)
    {
        switch (code)
        {
        case 3:
            columns |= SearchCategory;
            break;
        case 8:
            columns |= SearchCDSet;
            break;
        case 12:
            columns |= SearchIdentity;
            break;
        case 16:
            columns |= SearchMedium;
            break;
        case 4:
        case 5:
        case 10:
        case 13:
        case 14:
        case 15:
            columns |= SearchCDTexts;
            break;
        default:
            break;
        }
    }
    return columns;
}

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
    // The row's texts are written where they stand; only numbers are made.
    for (int code : job.cdCodes)
    {
        if (const wxString* text = ExportCDFieldText(code, cd))
            line.Add(*text);
        else
            line.Add(ExportCDFieldValue(code, cd));
    }
    for (int i = 0; i < groups; ++i)
    {
        const CTrackInfo* track = cd.GetTrack(i);
        for (int code : job.trackCodes)
        {
            if (!track)
                line.Add(wxString());
            else if (const wxString* text = ExportTrackFieldText(code, *track))
                line.Add(*text);
            else
                line.Add(ExportTrackFieldValue(code, *track));
        }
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
    // Kept as wxString: a literal would be converted on every call.
    static const wxString kQuoteNeeded = "\"\r\n";
    const bool quote = value.find_first_of(kQuoteNeeded) != wxString::npos ||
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
    auto report = [&](long done)
    {
        if (progress)
            progress(done, db.GetCount());
    };

    // Track rows are read only when a track field is written.
    const int mode = job.trackCodes.empty() ? FindCDs : FindCDsWithTracks;
    db.Select(job.selection, SearchColumnsOf(job.cdCodes));
    if (db.FindFirst(&cd, mode) <= 0)
        return file.Commit() ? EExportResult::Written : EExportResult::FileNotWritten;

    int groups = kExportMaxTrackGroups;
    if (job.nLayout == ExportLayoutHeader)
    {
        AddHeader(line, job, db, groups);
        file.Write(line.Finish());
        line.Clear();
    }
    else
    {
        // The longest CD of the selection sets the number of track groups;
        // the catalog counts the rows, the CDs are read once.
        groups = job.trackCodes.empty() ? 0 : static_cast<int>(std::min<long>(db.GetMostTracks(), kExportMaxTrackGroups));
    }

    long done = 0;
    do
    {
        if (cancel)
            return EExportResult::Cancelled;
        AddRecord(line, job, cd, groups);
        if (!file.Write(line.Finish()))
            return EExportResult::FileNotWritten;
        line.Clear();
        ++m_nRecords;
        report(++done);
    } while (db.FindNext(&cd, 1) > 0);

    return file.Commit() ? EExportResult::Written : EExportResult::FileNotWritten;
}

/*
 * Turns the bytes of a CD player data file into discs for an import. Read decodes the text, and
 * ParseIni splits it into sections with lower-case keys, passing over sections whose name was
 * already seen. Read keeps only sections whose name IdentityFromSection accepts as a hex identity
 * and builds each disc with DiscFromSection. Only after every section has passed does it hand the
 * discs to the sink one by one, stopping when the sink returns false. A bad line or an incomplete
 * disc returns an error before the sink sees anything.
 */
#include "CdPlayerIniReader.h"

#include "MelDbStrings.h"
#include "melmisc/OutsideText.h"

#include <wx/tokenzr.h>
#include <wx/wxcrt.h>

#include <map>
#include <set>

namespace
{
struct SSection
{
    wxString name;
    // Keys in lower case; the first of a repeated key counts, as for the
    // player's own profile reads.
    std::map<wxString, wxString> keys;
};

struct SParsed
{
    std::vector<SSection> sections;
    // The number of repeated section headers that were passed over; Read reports it as skipped.
    long duplicates = 0;
    wxString error;
    // Where the error is: "line number: line" with at most 80 characters of the line, or the
    // section name for an incomplete disc.
    wxString record;
};

SParsed ParseIni(const wxString& text)
{
    SParsed parsed;
    // Holds the names in lower case, so "[1A2B]" and "[1a2b]" count as one section.
    std::set<wxString> seen;
    // Set again after each push_back, because growing the vector can move the sections already
    // stored.
    SSection* current = nullptr;
    bool skipSection = false;
    long lineNumber = 0;
    // Empty tokens are kept so that lineNumber matches the file's own line numbers; the carriage
    // return of a CRLF line goes with the Trim below.
    wxStringTokenizer lines(text, "\n", wxTOKEN_RET_EMPTY_ALL);
    while (lines.HasMoreTokens())
    {
        wxString line = lines.GetNextToken();
        ++lineNumber;
        line.Trim(true).Trim(false);
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        if (line[0] == '[')
        {
            // A header without its closing bracket fails the whole read.
            if (line.Last() != ']')
            {
                parsed.error = MelDbText(IDS_IMPORT_BAD_LINE);
                parsed.record = wxString::Format("%ld: %s", lineNumber, line.Left(80));
                return parsed;
            }
            wxString name = line.Mid(1, line.length() - 2).Trim(true).Trim(false);
            // The player reads the first of two sections of one name.
            skipSection = !seen.insert(name.Lower()).second;
            // Until the next header, every line of a repeated section is dropped, even one that
            // would otherwise be an error.
            if (skipSection)
            {
                ++parsed.duplicates;
                continue;
            }
            parsed.sections.push_back({name, {}});
            current = &parsed.sections.back();
            continue;
        }
        const int equals = line.Find('=');
        // equals is -1 without '=' and 0 for an empty key; a key line before any header has no
        // current section.
        if (equals <= 0 || !current)
        {
            if (skipSection)
                continue;
            parsed.error = MelDbText(IDS_IMPORT_BAD_LINE);
            parsed.record = wxString::Format("%ld: %s", lineNumber, line.Left(80));
            return parsed;
        }
        if (skipSection)
            continue;
        wxString key = line.Left(equals).Trim(true).Lower();
        wxString value = line.Mid(equals + 1).Trim(false);
        // emplace leaves an existing key alone, so the first of a repeated key wins.
        current->keys.emplace(key, value);
    }
    return parsed;
}

// A disc of a section; error set when the section is a disc but incomplete.
bool DiscFromSection(const SSection& section, SImportDisc& disc, wxString& error)
{
    auto find = [&section](const wxString& key) -> const wxString* {
        auto it = section.keys.find(key);
        return it == section.keys.end() ? nullptr : &it->second;
    };
    const wxString* numTracks = find("numtracks");
    const wxString* artist = find("artist");
    const wxString* title = find("title");
    long count = 0;
    // numtracks=12 asks for the keys "0" to "11"; a missing or non-numeric count, or one outside 1
    // to kMaxTracks, is an error.
    if (!numTracks || !numTracks->ToLong(&count) || count < 1 || count > CCdPlayerIniReader::kMaxTracks)
    {
        error = MelDbText(IDS_IMPORT_BAD_TRACK_COUNT);
        return false;
    }
    if (!artist || !title)
    {
        error = MelDbText(IDS_IMPORT_INCOMPLETE);
        return false;
    }
    disc.source = section.name;
    disc.identity = CCdPlayerIniReader::IdentityFromSection(section.name);
    disc.artist = *artist;
    disc.title = *title;
    for (long i = 0; i < count; ++i)
    {
        const wxString* track = find(wxString::Format("%ld", i));
        if (!track)
        {
            error = MelDbText(IDS_IMPORT_INCOMPLETE);
            return false;
        }
        // The file gives only the title of a track; the other two fields stay empty and 0.
        disc.tracks.push_back({*track, wxString(), 0});
    }
    return true;
}
} // namespace

wxString CCdPlayerIniReader::IdentityFromSection(const wxString& section)
{
    // An example: "1A2B3C" gives "1715004", while "Settings" fails the digit test and so is no
    // disc.
    if (section.empty() || section.length() > 8)
        return wxString();
    unsigned long value = 0;
    // The digit check comes first because ToULong would also take a sign, leading spaces or a "0x"
    // prefix.
    for (wxUniChar c : section)
        if (!wxIsxdigit(c))
            return wxString();
    if (!section.ToULong(&value, 16))
        return wxString();
    return wxString::Format("%lu", value);
}

SImportReadResult CCdPlayerIniReader::Read(const std::string& bytes, const ImportDiscSink& sink)
{
    SImportReadResult result;
    SParsed parsed = ParseIni(DecodeOutsideText(bytes));
    if (!parsed.error.empty())
    {
        result.error = parsed.error;
        result.record = parsed.record;
        return result;
    }
    result.skipped = parsed.duplicates;
    std::vector<SImportDisc> discs;
    for (const SSection& section : parsed.sections)
    {
        if (IdentityFromSection(section.name).empty())
            continue; // the player's settings, no disc
        SImportDisc disc;
        wxString error;
        if (!DiscFromSection(section, disc, error))
        {
            result.error = error;
            result.record = section.name;
            return result;
        }
        discs.push_back(std::move(disc));
    }
    result.ok = true;
    // ok is set before the sink runs, so a read the sink stops early still counts as a good read,
    // with stopped set.
    for (SImportDisc& disc : discs)
    {
        if (!sink(std::move(disc)))
        {
            result.stopped = true;
            break;
        }
        // Counts only the discs the sink accepted.
        ++result.discs;
    }
    return result;
}

/*
 * Turns one xmcd disc file into an SImportDisc. Parse splits the decoded text into lines: comment
 * lines feed the frame offsets and disc length through ParseComments, and KEY=VALUE lines go into
 * a map that joins repeated keys. Read then checks the keys, works out the track count, and fills
 * artist, title, category and texts. Last it runs ApplyToc, which adds track times and the
 * identity only when the offsets and length form a usable table. Any damaged line rejects the
 * whole file rather than giving a partial disc.
 */
#include "XmcdReader.h"

#include "cdrom/CdToc.h"
#include "melmisc/OutsideText.h"

#include <wx/tokenzr.h>
#include <wx/wxcrt.h>

#include <map>

namespace
{
// What Parse collects before Read checks it; nothing in it is unescaped yet.
struct SXmcdFile
{
    std::vector<std::uint32_t> offsets;
    // Stays -1 until a "Disc length:" comment is read; ApplyToc skips the table while it is not
    // positive.
    long lengthSeconds = -1;
    // Keys upper case, the parts of a repeated key joined.
    std::map<wxString, wxString> values;
};

// "# Track frame offsets:" starts the list; it ends at the first comment
// that is no number.
bool ParseComments(const wxString& line, bool& inOffsets, SXmcdFile& file)
{
    // Drops the '#' and trims both sides, so "#   Disc length: 200 seconds" and "# disc length:
    // 200" both match the lower-cased prefixes below.
    wxString text = line.Mid(1).Trim(false).Trim(true);
    if (inOffsets)
    {
        // Offsets must be below 450000 frames, which is 100 minutes at 75 frames a second; a
        // bigger number ends the list instead of being stored.
        unsigned long frame = 0;
        if (!text.empty() && text.ToULong(&frame) && frame < 100 * 60 * 75)
        {
            file.offsets.push_back(static_cast<std::uint32_t>(frame));
            // The 100th offset makes this false, which rejects the whole file.
            return file.offsets.size() <= CXmcdReader::kMaxTracks;
        }
        // A non-number ends the list, and the same line is still checked below, so "# Disc
        // length:" right after the offsets is read in this call.
        inOffsets = false;
    }
    if (text.Lower().StartsWith("track frame offsets"))
        inOffsets = true;
    else if (text.Lower().StartsWith("disc length:"))
    {
        // "disc length:" is 12 characters; only the first word after it counts, so "200 seconds"
        // gives 200.
        wxString number = text.Mid(12).Trim(false).BeforeFirst(' ');
        // A length that is not a number, or that falls outside 1 to 6000 seconds, makes the file
        // damaged.
        if (!number.ToLong(&file.lengthSeconds) || file.lengthSeconds <= 0 || file.lengthSeconds > 100 * 60)
            return false;
    }
    return true;
}

bool Parse(const wxString& text, SXmcdFile& file)
{
    bool first = true;
    bool inOffsets = false;
    // Empty tokens are kept, so the first line is always the one tested for the header, even when
    // it is blank.
    wxStringTokenizer lines(text, "\n", wxTOKEN_RET_EMPTY_ALL);
    while (lines.HasMoreTokens())
    {
        wxString line = lines.GetNextToken();
        // Strips the CR of CRLF files so it does not end up in keys or values.
        if (line.EndsWith("\r"))
            line.RemoveLast();
        if (first)
        {
            // Every xmcd file begins so; anything else is some other file.
            if (!line.Lower().StartsWith("# xmcd"))
                return false;
            first = false;
            continue;
        }
        if (line.empty())
            continue;
        if (line[0] == '#')
        {
            if (!ParseComments(line, inOffsets, file))
                return false;
            continue;
        }
        const int equals = line.Find('=');
        // -1 means there is no '=' and 0 means an empty key; both count as damage.
        if (equals <= 0)
            return false;
        // The key is upper-cased and right-trimmed, but the value is kept as written. Repeated
        // keys are joined before Unescape runs, so a "\" that ends one line and an "n" that starts
        // the next become a newline.
        file.values[line.Left(equals).Trim(true).Upper()] += line.Mid(equals + 1);
    }
    // False when no line was read at all.
    return !first;
}

// The index of a numbered key ("TTITLE12" with prefix "TTITLE"), -1 for none.
int KeyIndex(const wxString& key, const wxString& prefix)
{
    // Only one or two characters may follow the prefix, so indices run 0 to 99: "TTITLE7" gives 7,
    // while "TTITLE" and "TTITLE100" give -1. Because "D" is not a digit, "EXTD" never matches the
    // prefix "EXTT".
    if (!key.StartsWith(prefix) || key.length() == prefix.length() || key.length() > prefix.length() + 2)
        return -1;
    long index = -1;
    for (size_t i = prefix.length(); i < key.length(); ++i)
        if (!wxIsdigit(key[i]))
            return -1;
    return key.Mid(prefix.length()).ToLong(&index) ? static_cast<int>(index) : -1;
}

// Track times and identity from the table of contents, when it is complete.
void ApplyToc(const SXmcdFile& file, SImportDisc& disc)
{
    if (file.offsets.empty() || file.lengthSeconds <= 0)
        return;
    // The length is known only in whole seconds, so the lead-out is a multiple of the frame rate.
    const auto leadout = static_cast<std::uint32_t>(file.lengthSeconds * cdrom::kFramesPerSecond);
    for (size_t i = 0; i < file.offsets.size(); ++i)
        if ((i > 0 && file.offsets[i] <= file.offsets[i - 1]) || file.offsets[i] >= leadout)
            return; // no table of a real disc: keep the texts, leave the times
    cdrom::SCdToc toc;
    for (size_t i = 0; i < file.offsets.size(); ++i)
    {
        cdrom::SCdTrack track;
        track.number = static_cast<int>(i + 1);
        track.startFrame = static_cast<int32_t>(file.offsets[i]);
        // Each track runs to the next start, and the last one runs to the lead-out. For example,
        // offsets 150 and 9000 with a lead-out of 15000 give lengths of 8850 and 6000 frames.
        const std::uint32_t end = i + 1 < file.offsets.size() ? file.offsets[i + 1] : leadout;
        track.lengthFrames = static_cast<int32_t>(end - file.offsets[i]);
        toc.tracks.push_back(track);
        // Safe to index here because Read sized disc.tracks to offsets.size() whenever offsets
        // exist.
        disc.tracks[i].lengthMS = static_cast<std::uint32_t>(cdrom::FramesToMs(track.lengthFrames));
    }
    toc.leadoutFrame = static_cast<int32_t>(leadout);
    // The total starts at the first track, so the lead-in before offset 150 is not counted.
    disc.totalMS = static_cast<std::uint32_t>(cdrom::FramesToMs(leadout - file.offsets.front()));
    disc.identity = cdrom::DiscIdentity(toc);
}
} // namespace

wxString CXmcdReader::Unescape(const wxString& value)
{
    wxString out;
    out.reserve(value.length());
    for (size_t i = 0; i < value.length(); ++i)
    {
        const wxUniChar c = value[i];
        // Pairs are consumed from left to right, so the text \\n becomes a backslash followed by
        // n, not a newline. A backslash at the very end, or one before any other character, stays
        // as it is.
        if (c == '\\' && i + 1 < value.length())
        {
            const wxUniChar next = value[i + 1];
            if (next == 'n' || next == 't' || next == '\\')
            {
                out += next == 'n' ? wxUniChar('\n') : next == 't' ? wxUniChar('\t') : wxUniChar('\\');
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

std::optional<SImportDisc> CXmcdReader::Read(const std::string& bytes, const wxString& category)
{
    SXmcdFile file;
    if (!Parse(DecodeOutsideText(bytes), file))
        return std::nullopt;
    // Returns an empty string both for a missing key and for an empty one.
    auto value = [&file](const wxString& key) {
        auto it = file.values.find(key);
        return it == file.values.end() ? wxString() : Unescape(it->second);
    };
    // DISCID must have text, but DTITLE only has to be present and may be empty.
    if (value("DISCID").empty() || !file.values.count("DTITLE"))
        return std::nullopt;

    // The track count is the table's; without one, the highest title.
    int count = static_cast<int>(file.offsets.size());
    std::map<int, wxString> titles;
    std::map<int, wxString> comments;
    // The map runs in string order ("TTITLE10" before "TTITLE2"), but that does not matter because
    // only the highest index is kept.
    for (const auto& [key, raw] : file.values)
    {
        // The EXTT test runs only when the key is not a TTITLE, and index is reassigned by it.
        int index = KeyIndex(key, "TTITLE");
        if (index >= 0)
            titles[index] = Unescape(raw);
        else if ((index = KeyIndex(key, "EXTT")) >= 0)
            comments[index] = Unescape(raw);
        else
            continue;
        // Indices 0 to 98 are allowed, matching kMaxTracks tracks.
        if (index >= kMaxTracks)
            return std::nullopt;
        // With a table, a title beyond its track count means a damaged file; without a table, the
        // highest index plus one sets the count.
        if (file.offsets.empty())
            count = std::max(count, index + 1);
        else if (index >= count)
            return std::nullopt;
    }
    if (count == 0)
        return std::nullopt;

    SImportDisc disc;
    disc.category = category;
    // A non-blank DGENRE takes the place of the folder name as the category.
    const wxString genre = value("DGENRE").Trim(true).Trim(false);
    if (!genre.empty())
        disc.category = genre;
    // "artist / title"; without the separator both are the whole text.
    const wxString dtitle = value("DTITLE");
    // The text is split at the first " / ", so "A / B / C" gives artist "A" and title "B / C".
    const int separator = dtitle.Find(" / ");
    disc.artist = separator == wxNOT_FOUND ? dtitle : dtitle.Left(separator);
    disc.title = separator == wxNOT_FOUND ? dtitle : dtitle.Mid(separator + 3);
    disc.artist.Trim(true).Trim(false);
    disc.title.Trim(true).Trim(false);
    disc.comment = value("EXTD");
    disc.tracks.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        // Indices with no key read as empty, because operator[] inserts an empty entry.
        disc.tracks[i].title = titles[i];
        disc.tracks[i].comment = comments[i];
    }
    ApplyToc(file, disc);
    return disc;
}

/*
 * Builds the file names of recordings from a CD's catalog data and the naming settings, and fits
 * finished names to the run and to the folder. The builders filter their parts through
 * CMisc::FilterFilenameChars and fall back to a numbered name (or "1" for an A-B span) when
 * nothing is left. The free format is expanded through ReplacePlaceholders, which serves both
 * track names and the dialog's example. MakeUnique, UniqueKey and FitToFolder work on finished
 * names and treat a trailing ".wav" as the only extension.
 */
#include "RecordFileNames.h"

#include "CD.h"
#include "FileNames.h"
#include "Misc.h"

#include <wx/filename.h>

#include <unistd.h>

const char* const CRecordFileNames::kDefaultFreeFormat = "[Interpret] - [CD Titel]";

namespace
{
// An index outside the track list yields a default-constructed track, so a bad number never reads
// past the vector.
const CTrack& TrackAt(const CCD& cd, int index)
{
    static const CTrack kNoTrack;
    const auto& tracks = cd.GetTracks();
    return index >= 0 && index < static_cast<int>(tracks.size()) ? tracks[index] : kNoTrack;
}

wxString Filtered(wxString text)
{
    CMisc::FilterFilenameChars(text);
    return text;
}

bool HasWavExtension(const wxString& name)
{
    // Compares the last four characters case-insensitively, so ".WAV" counts too.
    return name.Right(4).Lower() == ".wav";
}

wxString NumberedBase(const wxString& prefix, int trackNumber)
{
    // The number gets at least two digits: prefix "Rec" with track 7 gives "Rec07".
    return wxString::Format("%s%02d", prefix, trackNumber);
}

struct SPlaceholderValues
{
    wxString artist, cdTitle, trackTitle, trackCount, length, number;
};

// In the order the placeholders are replaced.
wxString ReplacePlaceholders(wxString text, const SPlaceholderValues& v)
{
    // Replacement runs in this order, so a value containing a later placeholder's text is itself
    // replaced; a title "[Liednummer]" turns into the number.
    text.Replace("[Interpret]", v.artist);
    text.Replace("[CD Titel]", v.cdTitle);
    text.Replace("[Liedname]", v.trackTitle);
    text.Replace("[Lieder gesamt]", v.trackCount);
    text.Replace(wxString::FromUTF8("[Liedlänge]"), v.length);
    text.Replace("[Liednummer]", v.number);
    return text;
}
} // namespace

wxString CRecordFileNames::GetCreditedArtist(const CCD& cd, int trackIndex)
{
    return cd.m_bCDSampler ? TrackAt(cd, trackIndex).GetArtist()->m_szArtistName : cd.GetArtist()->m_szArtistName;
}

wxString CRecordFileNames::FormatTrackLength(long ms)
{
    // ':' becomes an apostrophe, because ':' is not allowed in file names.
    wxString text = CMisc::Long2Time(ms);
    text.Replace(":", "'");
    return text;
}

wxString CRecordFileNames::ExpandFreeFormat(const wxString& format, const CCD& cd, int trackNumber)
{
    const CTrack& track = TrackAt(cd, trackNumber - 1);
    SPlaceholderValues v;
    v.artist = GetCreditedArtist(cd, trackNumber - 1);
    v.cdTitle = cd.m_szTitel;
    v.trackTitle = track.m_szTitel;
    v.trackCount = wxString::Format("%d", cd.GetTrackCount());
    v.length = FormatTrackLength(track.m_dwLaenge);
    // The number has two digits, or three when the CD has more than 99 tracks: track 7 gives "07"
    // or "007".
    v.number = wxString::Format(cd.GetTrackCount() <= 99 ? "%.02d" : "%.03d", trackNumber);
    return ReplacePlaceholders(format, v);
}

wxString CRecordFileNames::GetDirectName(const SRecordNaming& naming, const CCD& cd, int trackNumber)
{
    // The prefix comes from the settings: filtered like every other part.
    const wxString prefix = Filtered(naming.recordPrefix);
    const CTrack& track = TrackAt(cd, trackNumber - 1);
    wxString base;
    switch (naming.nameFormat)
    {
    case kRecordNameNumbered:
        base = NumberedBase(prefix, trackNumber) + ".wav";
        break;
    case kRecordNameFreeFormat:
        base = Filtered(ExpandFreeFormat(naming.freeFormat, cd, trackNumber));
        if (base.empty()) // nothing of the format is left: name the file by its number
            base = NumberedBase(prefix, trackNumber);
        break;
    default:
        // By title, the default: when the track has neither a title nor an artist of its own, the
        // file is numbered; otherwise the credited artist comes first if filesWithArtist is set.
        if (track.m_szTitel.empty() && track.GetArtist()->m_szArtistName.empty())
            base = NumberedBase(prefix, trackNumber) + ".wav";
        else if (naming.filesWithArtist)
            base = GetCreditedArtist(cd, trackNumber - 1) + " - " + track.m_szTitel + ".wav";
        else
            base = track.m_szTitel + ".wav";
        break;
    }
    // Artist and title came in unfiltered, so the whole base is filtered here.
    base = Filtered(base);
    if (base.empty())
        base = NumberedBase(prefix, trackNumber) + ".wav";

    // A free-format name has no extension of its own: a dot in it belongs to
    // the title ("Mr. Blue"), so ".wav" is added, never put in its place.
    wxString name = naming.recordPath + base;
    // Only a WAV target gets ".wav" added; other targets get no extension here.
    if (naming.targetFormat == 0 && !HasWavExtension(name))
        name += ".wav";
    return name;
}

wxString CRecordFileNames::GetSoundCardName(const wxString& recordPath, const wxString& prefix, const CCD& cd,
                                            int trackNumber)
{
    const CTrack& track = TrackAt(cd, trackNumber - 1);
    const wxString& artist = track.GetArtist()->m_szArtistName;
    wxString base;
    // The sound-card name always puts the track's own artist first; it has no artist option.
    if (!track.m_szTitel.empty() || !artist.empty())
        base = artist + " - " + track.m_szTitel + ".wav";
    else
        base = NumberedBase(prefix, trackNumber) + ".wav";
    base = Filtered(base);
    if (base.empty())
        base = NumberedBase(Filtered(prefix), trackNumber) + ".wav";
    return recordPath + base;
}

wxString CRecordFileNames::GetABSpanName(const wxString& recordPath, const wxString& prefix)
{
    const wxString safePrefix = Filtered(prefix);
    // An empty prefix, or one filtered down to nothing, gives "1.wav".
    return recordPath + (safePrefix.empty() ? wxString("1") : safePrefix) + ".wav";
}

wxString CRecordFileNames::GetFreeFormatExample(const wxString& format, const CCD& cd)
{
    const int count = cd.GetTrackCount();
    // The sample is the second track, or the first when the CD has only one. Its number is padded
    // by the track count: 12 tracks give "02".
    const int sampleIndex = count == 1 ? 0 : 1;
    const CTrack& track = TrackAt(cd, sampleIndex);
    SPlaceholderValues v;
    v.artist = GetCreditedArtist(cd, sampleIndex);
    // With no credited artist the CD counts as having no data, and fixed sample values are shown
    // instead.
    if (!v.artist.empty())
    {
        v.cdTitle = cd.m_szTitel;
        v.trackTitle = track.m_szTitel;
        v.number = count < 10 ? "2" : count < 100 ? "02" : "002";
        v.length = FormatTrackLength(track.m_dwLaenge);
        v.trackCount = wxString::Format("%d", count);
    }
    else
    {
        v.artist = "The Example Band";
        v.cdTitle = "Greatest Hits";
        v.trackTitle = "First Song";
        v.number = "09";
        v.length = "3'59";
        v.trackCount = "10";
    }
    return Filtered(ReplacePlaceholders(format, v));
}

wxString CRecordFileNames::ReplaceAddedExtension(const wxString& path, const wxString& extension)
{
    wxString base = path;
    // Removes a trailing ".wav", or else the extension itself when the path already ends with it,
    // case-insensitively. "Mr. Blue.wav" with ".mp3" gives "Mr. Blue.mp3", and "Song.mp3" stays
    // "Song.mp3".
    if (HasWavExtension(base) || base.Right(extension.length()).Lower() == extension.Lower())
        base.RemoveLast(base.Right(4).Lower() == ".wav" ? 4 : extension.length());
    return base + extension;
}

wxString CRecordFileNames::UniqueKey(const wxString& name)
{
    return HasWavExtension(name) ? name.Left(name.length() - 4) : name;
}

wxString CRecordFileNames::MakeUnique(const wxString& name, const std::set<wxString>& used)
{
    const wxString key = UniqueKey(name);
    if (!used.count(key))
        return name;
    const wxString extension = HasWavExtension(name) ? name.Right(4) : wxString();
    // Counts up from 2 until a key is free, so the loop always ends on a finite set. For example,
    // "Song.wav" with "Song" used gives "Song (2).wav".
    for (int n = 2;; ++n)
    {
        const wxString numbered = wxString::Format("%s (%d)", key, n);
        if (!used.count(numbered))
            return numbered + extension;
    }
}

wxString CRecordFileNames::FitToFolder(const wxString& path)
{
    const wxFileName file(path);
    const wxString folder = file.GetPath(wxPATH_GET_SEPARATOR);
    // Asks the folder's longest name length, using the current directory when the path has no
    // folder; a result of 0 or less falls back to 255, which leaves 239 bytes after kNameReserve.
    const long nameMax = pathconf(folder.empty() ? "." : static_cast<const char*>(folder.fn_str()), _PC_NAME_MAX);
    const std::size_t limit = (nameMax > 0 ? static_cast<std::size_t>(nameMax) : 255) - kNameReserve;
    const wxString name = file.GetFullName();
    // The limit is counted in UTF-8 bytes, not characters.
    if (name.utf8_str().length() <= limit)
        return path;
    const wxString extension = HasWavExtension(name) ? name.Right(4) : wxString();
    const wxString stem = name.Left(name.length() - extension.length());
    std::size_t bytes = extension.utf8_str().length();
    wxString kept;
    // Whole characters are kept while they fit together with the extension; a multi-byte character
    // that would cross the limit is dropped entirely.
    for (wxUniChar c : stem)
    {
        const std::size_t size = wxString(c).utf8_str().length();
        if (bytes + size > limit)
            break;
        bytes += size;
        kept += c;
    }
    return folder + kept + extension;
}

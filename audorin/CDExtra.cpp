/*
 * Reads the text items of an enhanced CD from its cdplus folder: info.cdp gives a two-character
 * language, which picks the sub_info file whose items are read. Each item carries a type byte, a
 * length byte and that many data bytes, padded to an even position; track-number items set the
 * index where later items are stored. After all items, the track artists are compared to decide
 * whether the disc has several artists.
 */
#include "CDExtra.h"

#include "OutsideText.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
constexpr std::size_t kLanguageOffset = 48;
constexpr std::size_t kItemCountOffset = 44;
constexpr std::size_t kFirstItemOffset = 46;

enum ItemType
{
    kTrackNumber = 1,
    kAlbumTitle = 2,
    kTrackTitle = 6,
    kItem65 = 65,
    kBPM = 66,
    kKey = 67,
};

// The entry of a folder whose name equals name without regard to case; empty
// when there is none.
wxString FindEntry(const wxString& folder, const wxString& name)
{
    wxDir dir(folder);
    if (!dir.IsOpened())
        return wxString();
    wxString entry;
    for (bool more = dir.GetFirst(&entry, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN); more;
         more = dir.GetNext(&entry))
    {
        if (entry.CmpNoCase(name) == 0)
            return wxFileName(folder, entry).GetFullPath();
    }
    return wxString();
}

bool ReadWholeFile(const wxString& path, std::string& bytes)
{
    wxFFile file;
    if (path.empty() || !file.Open(path, "rb"))
        return false;
    bytes.clear();
    char buffer[4096];
    size_t got;
    while ((got = file.Read(buffer, sizeof buffer)) > 0)
        bytes.append(buffer, got);
    // A read error stops the loop just as end of file does; Error tells the two apart, so a partly
    // read file returns false.
    return !file.Error();
}

// Disc texts: UTF-8 when the bytes are valid UTF-8, else Windows-1252.
wxString DecodeText(const char* text)
{
    return DecodeOutsideText(text, std::strlen(text));
}

void StoreText(wxArrayString& list, std::size_t index, const wxString& text)
{
    if (list.size() <= index)
        list.resize(index + 1);
    list[index] = text;
}

void StoreNumber(std::vector<std::int16_t>& list, std::size_t index, std::int16_t value)
{
    if (list.size() <= index)
        list.resize(index + 1, 0);
    list[index] = value;
}

// Reads bytes at a position; bytes beyond the end read as 0.
class CByteReader
{
public:
    explicit CByteReader(const std::string& bytes) : m_bytes(bytes) {}
    unsigned char Byte()
    {
        // Reading past the end yields 0 but still advances, so a count or length larger than the
        // data reads zeros rather than out of range.
        unsigned char value = m_position < m_bytes.size() ? static_cast<unsigned char>(m_bytes[m_position]) : 0;
        ++m_position;
        return value;
    }
    unsigned Word()
    {
        unsigned high = Byte();
        // Big-endian: the first byte is the high one, e.g. bytes 0x01 0x02 give 258.
        return (high << 8) | Byte();
    }
    void Skip(std::size_t count) { m_position += count; }
    void MoveTo(std::size_t position) { m_position = position; }
    std::size_t Position() const { return m_position; }

private:
    const std::string& m_bytes;
    std::size_t m_position = 0;
};
} // namespace

void CCDExtra::Clear()
{
    m_bMultipleArtists = false;
    for (wxArrayString* list :
         {&m_aAlbumTitle, &m_aUPC, &m_aISBN, &m_aCopyright, &m_aTitle, &m_aComment, &m_aArtist, &m_aArtist2,
          &m_aComposer, &m_aOriginalComposer, &m_aCreationDate, &m_aItem13, &m_aPublisher})
        list->clear();
    m_aItem65.clear();
    m_aBPM.clear();
    m_aKey.clear();
}

wxArrayString* CCDExtra::TextListFor(int type)
{
    switch (type)
    {
    case 3:
        return &m_aUPC;
    case 4:
        return &m_aISBN;
    case 5:
        return &m_aCopyright;
    case 6:
        return &m_aTitle;
    case 7:
        return &m_aComment;
    case 8:
        return &m_aArtist;
    case 9:
        return &m_aArtist2;
    case 10:
        return &m_aComposer;
    case 11:
        return &m_aOriginalComposer;
    case 12:
        return &m_aCreationDate;
    case 13:
        return &m_aItem13;
    case 14:
        return &m_aPublisher;
    default:
        return nullptr;
    }
}

bool CCDExtra::Read(const wxString& rootFolder)
{
    Clear();
    wxString folder = FindEntry(rootFolder, "cdplus");
    if (folder.empty())
        return false;
    std::string info;
    if (!ReadWholeFile(FindEntry(folder, "info.cdp"), info))
        return false;
    // Two characters at offset 48 name the language of the item file; a zero ends them early.
    std::string language;
    for (std::size_t i = kLanguageOffset; i < kLanguageOffset + 2 && i < info.size() && info[i] != '\0'; ++i)
        language.push_back(info[i]);
    std::string items;
    // The name is only compared with the folder's entries, so odd characters cannot lead elsewhere.
    if (!ReadWholeFile(FindEntry(folder, "sub_info." + wxString::From8BitData(language.data(), language.size())),
                       items))
        return false;
    ReadItems(items);
    return true;
}

void CCDExtra::ReadItems(const std::string& bytes)
{
    CByteReader reader(bytes);
    reader.MoveTo(kItemCountOffset);
    // The item count is a big-endian word at its fixed offset; items begin right after it.
    unsigned count = reader.Word();
    reader.MoveTo(kFirstItemOffset);
    int track = 0;
    int highestTrack = 0;
    for (unsigned item = 0; item < count; ++item)
    {
        int type = reader.Byte();
        std::size_t length = reader.Byte();
        // A length byte is at most 255, so the zeroed 256-byte buffer always keeps a terminating
        // zero for atoi and DecodeText.
        char data[256] = {};
        for (std::size_t i = 0; i < length; ++i)
            data[i] = static_cast<char>(reader.Byte());
        // Items start at even positions: from 46, a type, a length and 3 data bytes end at odd 51,
        // so one pad byte is skipped to 52.
        if (reader.Position() % 2)
            reader.Skip(1);

        if (type == kTrackNumber)
        {
            // The number text is parsed and kept as a 16-bit value; text that is no number gives
            // 0, which stores later items at the disc index.
            track = static_cast<std::int16_t>(std::atoi(data));
            highestTrack = std::max(highestTrack, track);
            continue;
        }
        if (type == kAlbumTitle)
        {
            StoreText(m_aAlbumTitle, 0, DecodeText(data));
            continue;
        }
        if (type == kItem65)
        {
            StoreNumber(m_aItem65, 0, static_cast<std::int8_t>(data[0]));
            continue;
        }
        // A negative track number gives no valid index, so its items are dropped.
        if (track < 0)
            continue;
        std::size_t index = static_cast<std::size_t>(track);
        if (wxArrayString* list = TextListFor(type))
        {
            // A title item at index 0 is ignored, leaving the disc's title to the album-title
            // list.
            if (type != kTrackTitle || track > 0)
                StoreText(*list, index, DecodeText(data));
        }
        else if (type == kBPM)
            StoreNumber(m_aBPM, index, static_cast<std::int8_t>(data[0]));
        else if (type == kKey)
            StoreNumber(m_aKey, index, static_cast<std::int8_t>(data[0]));
    }

    // The highest track, not the last number read: disc items after the
    // tracks must not hide the track artists.
    if (highestTrack >= 1 && m_aArtist.size() > 1)
    {
        // For example artists "", "A", "A", "B" with highest track 3 set the flag, since track 3
        // differs from track 1.
        for (int t = 1; t <= highestTrack && static_cast<std::size_t>(t) < m_aArtist.size(); ++t)
        {
            if (m_aArtist[t] != m_aArtist[1])
                m_bMultipleArtists = true;
        }
    }
    // When all tracks share one artist, that artist is also stored as the disc's, replacing any
    // disc-level artist read before.
    if (!m_bMultipleArtists && m_aArtist.size() > 1)
        StoreText(m_aArtist, 0, m_aArtist[1]);
}

// The tag module: reads and writes the ID3 tags of MP3 files with TagLib,
// behind the plain C functions of Id3Interface.h.

#include "Id3Interface.h"

#include <taglib/commentsframe.h>
#include <taglib/id3v1tag.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/textidentificationframe.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

// extern "C" keeps these names unmangled so the loader can find them by the MEL_ID3_*_NAME
// strings, and default visibility keeps them exported whatever visibility the module is built
// with.
#define MEL_ID3_EXPORT extern "C" __attribute__((visibility("default")))

namespace
{

using TagLib::String;
namespace ID3v2 = TagLib::ID3v2;

// Frame IDs of the version 2 tag, used both to pick the first frame of a kind on read and to
// replace all frames of that kind on write.
const char* const kTitleFrame = "TIT2";
const char* const kArtistFrame = "TPE1";
const char* const kCommentFrame = "COMM";
const char* const kAlbumFrame = "TALB";
const char* const kTrackFrame = "TRCK";
// The library reads a version 2.3 year (TYER) as TDRC and writes it back as TYER.
const char* const kYearFrame = "TDRC";

// to8Bit(true) yields UTF-8, the encoding the interface promises for its texts.
std::string FromTag(const String& text)
{
    return text.to8Bit(true);
}

// The caller's bytes are taken as UTF-8, matching MelId3Fields.
String ToTag(const std::string& text)
{
    return String(text, String::UTF8);
}

std::string Decimal(unsigned value)
{
    // Sixteen characters hold the ten digits of any 32-bit unsigned value plus the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%u", value);
    return text;
}

std::string Text(const char* text)
{
    // A null field becomes "", so null and "" both mean "no value" further on.
    return text ? std::string(text) : std::string();
}

// Version 2.3 knows Latin-1 and UTF-16 only.
String::Type EncodingFor(const String& text)
{
    return text.isLatin1() ? String::Latin1 : String::UTF16;
}

std::string FirstFrameText(const ID3v2::Tag* tag, const char* id)
{
    // Returns "" when the file has no version 2 tag or no frame of that ID; frames after the first
    // are ignored.
    if (!tag)
        return std::string();
    const ID3v2::FrameList& frames = tag->frameList(id);
    return frames.isEmpty() ? std::string() : FromTag(frames.front()->toString());
}

void ReplaceTextFrames(ID3v2::Tag& tag, const char* id, const std::string& text)
{
    // An empty text keeps whatever frames the tag already holds, so an empty field never clears a
    // tag; otherwise every frame of the ID is dropped and one new frame replaces them.
    if (text.empty())
        return;
    String value = ToTag(text);
    tag.removeFrames(id);
    auto* frame = new ID3v2::TextIdentificationFrame(id, EncodingFor(value));
    frame->setText(value);
    tag.addFrame(frame);
}

// Replaces the comments without a description; the new comment goes first, so
// reading the first comment frame finds it again. Described comments stay.
void ReplaceComment(ID3v2::Tag& tag, const std::string& text)
{
    if (text.empty())
        return;
    String value = ToTag(text);
    ID3v2::FrameList kept;
    // Iterates over a copy, because removeFrame changes the tag's own list inside the loop.
    for (ID3v2::Frame* frame : ID3v2::FrameList(tag.frameList(kCommentFrame)))
    {
        auto* comment = dynamic_cast<ID3v2::CommentsFrame*>(frame);
        bool replaced = comment && comment->description().isEmpty();
        // Comments without a description are removed and deleted; all others are only detached and
        // kept, to be added again after the new comment.
        tag.removeFrame(frame, replaced);
        if (!replaced)
            kept.append(frame);
    }
    auto* comment = new ID3v2::CommentsFrame(EncodingFor(value));
    comment->setLanguage("eng");
    comment->setText(value);
    // Adding the new comment before the kept frames puts it first among the COMM frames, which is
    // the frame ReadTags and FirstFrameText read.
    tag.addFrame(comment);
    for (ID3v2::Frame* frame : kept)
        tag.addFrame(frame);
}

int TagsToSave(int tags)
{
    // Neither bit set gives NoTags, which WriteTags treats as a failed write.
    int save = TagLib::MPEG::File::NoTags;
    if (tags & MEL_ID3_TAG_V1)
        save |= TagLib::MPEG::File::ID3v1;
    if (tags & MEL_ID3_TAG_V2)
        save |= TagLib::MPEG::File::ID3v2;
    return save;
}

// A whole decimal number and nothing else, as a year for the version 1 tag.
bool ParseYear(const std::string& text, unsigned long& year)
{
    if (text.empty())
        return false;
    // errno is cleared so that ERANGE afterwards can only come from this strtoul. Example: "1999"
    // gives true and 1999; "1999a" leaves end at 'a' and gives false.
    errno = 0;
    char* end = nullptr;
    year = std::strtoul(text.c_str(), &end, 10);
    // end equal to the start means no digit was read at all.
    return *end == '\0' && end != text.c_str() && errno != ERANGE;
}

bool WriteTags(const char* path, const MelId3Fields& fields, int tagBits, bool allFields)
{
    int tags = TagsToSave(tagBits);
    if (tags == TagLib::MPEG::File::NoTags)
        return false;
    // false skips reading the audio properties; only the tags are needed.
    TagLib::MPEG::File mp3(path, false);
    if (!mp3.isValid() || mp3.readOnly())
        return false;

    const std::string artist = Text(fields.artist);
    const std::string title = Text(fields.title);
    const std::string comment = Text(fields.comment);
    const std::string album = Text(fields.album);
    const std::string year = Text(fields.year);

    // One set of fields for both tags: what one tag lacks, the other gives.
    ID3v2::Tag* v2 = mp3.ID3v2Tag(true);
    // Both tags are created even when one is not saved, so duplicate (without overwrite) can fill
    // each saved tag's empty fields from the other before the given fields are applied.
    TagLib::ID3v1::Tag* v1 = mp3.ID3v1Tag(true);
    if (tags & TagLib::MPEG::File::ID3v2)
        TagLib::Tag::duplicate(v1, v2, false);
    if (tags & TagLib::MPEG::File::ID3v1)
        TagLib::Tag::duplicate(v2, v1, false);

    // A track of 0 leaves the existing track frame and version 1 track untouched.
    if (allFields && fields.track != 0)
    {
        // Both numbers as 8-bit values, as in the version 1 tag.
        unsigned track = fields.track & 0xFF;
        // Example: track 300 and count 12 become 300 & 0xFF = 44 and the text "44/12".
        unsigned count = fields.trackCount & 0xFF;
        std::string text = Decimal(track);
        if (count != 0)
            text += "/" + Decimal(count);
        ReplaceTextFrames(*v2, kTrackFrame, text);
        v1->setTrack(track);
    }
    // These three fields are written in every call; album and year only with allFields.
    ReplaceTextFrames(*v2, kArtistFrame, artist);
    ReplaceTextFrames(*v2, kTitleFrame, title);
    ReplaceComment(*v2, comment);
    if (!artist.empty())
        v1->setArtist(ToTag(artist));
    if (!title.empty())
        v1->setTitle(ToTag(title));
    if (!comment.empty())
        v1->setComment(ToTag(comment));
    if (allFields)
    {
        ReplaceTextFrames(*v2, kAlbumFrame, album);
        ReplaceTextFrames(*v2, kYearFrame, year);
        if (!album.empty())
            v1->setAlbum(ToTag(album));
        unsigned long number = 0;
        // The year goes to the version 1 tag only if it parses as a number; the version 2 frame
        // gets the text as given.
        if (ParseYear(year, number))
            v1->setYear(static_cast<unsigned>(number));
    }
    // Saves only the chosen tags, written as version 2.3, without stripping the other tag from the
    // file.
    return mp3.save(tags, TagLib::File::StripNone, ID3v2::v3, TagLib::File::DoNotDuplicate);
}

bool ReadTags(const char* path, MelId3ReadSink sink, void* context)
{
    // Opened like in WriteTags, without audio properties.
    TagLib::MPEG::File mp3(path, false);
    if (!mp3.isValid())
        return false;
    const ID3v2::Tag* v2 = mp3.ID3v2Tag();
    const TagLib::ID3v1::Tag* v1 = mp3.ID3v1Tag();
    // Each field comes from the version 2 tag first; the version 1 tag fills only what is still
    // empty, and a version 1 year of 0 counts as none.
    std::string title = FirstFrameText(v2, kTitleFrame);
    std::string artist = FirstFrameText(v2, kArtistFrame);
    std::string comment = FirstFrameText(v2, kCommentFrame);
    std::string year = FirstFrameText(v2, kYearFrame);
    if (v1)
    {
        if (title.empty())
            title = FromTag(v1->title());
        if (artist.empty())
            artist = FromTag(v1->artist());
        if (comment.empty())
            comment = FromTag(v1->comment());
        if (year.empty() && v1->year() != 0)
            year = Decimal(v1->year());
    }
    // Track, track count and album stay zero and null; a read never reports them. The c_str
    // pointers stay valid until ReadTags returns, which is after sink.
    MelId3Fields fields{};
    fields.artist = artist.c_str();
    fields.title = title.c_str();
    fields.comment = comment.c_str();
    fields.year = year.c_str();
    sink(&fields, context);
    return true;
}

} // namespace

MEL_ID3_EXPORT int mel_id3_interface_version(void)
{
    // The loader compares this with its own header's value to refuse a mismatched module.
    return MEL_ID3_INTERFACE_VERSION;
}

// No exception leaves through the C interface: a failure is an answer of 0.
MEL_ID3_EXPORT int mel_id3_read(const char* path, MelId3ReadSink sink, void* context)
{
    // A null path or sink fails at once, before TagLib is touched.
    if (!path || !sink)
        return 0;
    try
    {
        return ReadTags(path, sink, context) ? 1 : 0;
    }
    catch (...)
    {
        return 0;
    }
}

MEL_ID3_EXPORT int mel_id3_write(const char* path, const MelId3Fields* fields, int tags, int allFields)
{
    if (!path || !fields)
        return 0;
    try
    {
        // Any nonzero allFields counts as true.
        return WriteTags(path, *fields, tags, allFields != 0) ? 1 : 0;
    }
    catch (...)
    {
        return 0;
    }
}

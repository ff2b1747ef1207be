#include "Mp3Information.h"

#include "AppServices.h"
#include "Config.h"

#include <taglib/commentsframe.h>
#include <taglib/id3v1tag.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/textidentificationframe.h>

namespace
{

using TagLib::String;
namespace ID3v2 = TagLib::ID3v2;

const char* const kTitleFrame = "TIT2";
const char* const kArtistFrame = "TPE1";
const char* const kCommentFrame = "COMM";
const char* const kAlbumFrame = "TALB";
const char* const kTrackFrame = "TRCK";
// The library reads a version 2.3 year (TYER) as TDRC and writes it back as TYER.
const char* const kYearFrame = "TDRC";

wxString FromTag(const String& text)
{
    return wxString::FromUTF8(text.toCString(true));
}

String ToTag(const wxString& text)
{
    return String(std::string(text.utf8_str()), String::UTF8);
}

// Version 2.3 knows Latin-1 and UTF-16 only.
String::Type EncodingFor(const String& text)
{
    return text.isLatin1() ? String::Latin1 : String::UTF16;
}

wxString FirstFrameText(const ID3v2::Tag* tag, const char* id)
{
    if (!tag)
        return wxString();
    const ID3v2::FrameList& frames = tag->frameList(id);
    return frames.isEmpty() ? wxString() : FromTag(frames.front()->toString());
}

void ReplaceTextFrames(ID3v2::Tag& tag, const char* id, const wxString& text)
{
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
void ReplaceComment(ID3v2::Tag& tag, const wxString& text)
{
    if (text.empty())
        return;
    String value = ToTag(text);
    ID3v2::FrameList kept;
    for (ID3v2::Frame* frame : ID3v2::FrameList(tag.frameList(kCommentFrame)))
    {
        auto* comment = dynamic_cast<ID3v2::CommentsFrame*>(frame);
        bool replaced = comment && comment->description().isEmpty();
        tag.removeFrame(frame, replaced);
        if (!replaced)
            kept.append(frame);
    }
    auto* comment = new ID3v2::CommentsFrame(EncodingFor(value));
    comment->setLanguage("eng");
    comment->setText(value);
    tag.addFrame(comment);
    for (ID3v2::Frame* frame : kept)
        tag.addFrame(frame);
}

int TagsToSave(int version)
{
    switch (version)
    {
    case kID3Version1:
        return TagLib::MPEG::File::ID3v1;
    case kID3Version2:
        return TagLib::MPEG::File::ID3v2;
    case kID3VersionBoth:
        return TagLib::MPEG::File::ID3v1 | TagLib::MPEG::File::ID3v2;
    default:
        return TagLib::MPEG::File::NoTags;
    }
}

bool WriteTags(const wxString& file, const CMp3Information& info, int version, bool allFields)
{
    int tags = TagsToSave(version);
    if (tags == TagLib::MPEG::File::NoTags)
        return false;
    TagLib::MPEG::File mp3(file.fn_str(), false);
    if (!mp3.isValid() || mp3.readOnly())
        return false;

    // One set of fields for both tags: what one tag lacks, the other gives.
    ID3v2::Tag* v2 = mp3.ID3v2Tag(true);
    TagLib::ID3v1::Tag* v1 = mp3.ID3v1Tag(true);
    if (tags & TagLib::MPEG::File::ID3v2)
        TagLib::Tag::duplicate(v1, v2, false);
    if (tags & TagLib::MPEG::File::ID3v1)
        TagLib::Tag::duplicate(v2, v1, false);

    if (allFields && info.m_nTrack != 0)
    {
        // Both numbers as 8-bit values, as in the version 1 tag.
        unsigned track = info.m_nTrack & 0xFF;
        unsigned count = info.m_nTrackCount & 0xFF;
        wxString text = count != 0 ? wxString::Format("%u/%u", track, count) : wxString::Format("%u", track);
        ReplaceTextFrames(*v2, kTrackFrame, text);
        v1->setTrack(track);
    }
    ReplaceTextFrames(*v2, kArtistFrame, info.m_strArtist);
    ReplaceTextFrames(*v2, kTitleFrame, info.m_strTitle);
    ReplaceComment(*v2, info.m_strComment);
    if (!info.m_strArtist.empty())
        v1->setArtist(ToTag(info.m_strArtist));
    if (!info.m_strTitle.empty())
        v1->setTitle(ToTag(info.m_strTitle));
    if (!info.m_strComment.empty())
        v1->setComment(ToTag(info.m_strComment));
    if (allFields)
    {
        ReplaceTextFrames(*v2, kAlbumFrame, info.m_strAlbum);
        ReplaceTextFrames(*v2, kYearFrame, info.m_strYear);
        if (!info.m_strAlbum.empty())
            v1->setAlbum(ToTag(info.m_strAlbum));
        unsigned long year = 0;
        if (!info.m_strYear.empty() && info.m_strYear.ToULong(&year))
            v1->setYear(static_cast<unsigned>(year));
    }
    return mp3.save(tags, TagLib::File::StripNone, ID3v2::v3, TagLib::File::DoNotDuplicate);
}

} // namespace

CMp3Information ReadMp3Tags(const wxString& file)
{
    CMp3Information info;
    TagLib::MPEG::File mp3(file.fn_str(), false);
    if (!mp3.isValid())
        return info;
    const ID3v2::Tag* v2 = mp3.ID3v2Tag();
    const TagLib::ID3v1::Tag* v1 = mp3.ID3v1Tag();
    info.m_strTitle = FirstFrameText(v2, kTitleFrame);
    info.m_strArtist = FirstFrameText(v2, kArtistFrame);
    info.m_strComment = FirstFrameText(v2, kCommentFrame);
    info.m_strYear = FirstFrameText(v2, kYearFrame);
    if (v1)
    {
        if (info.m_strTitle.empty())
            info.m_strTitle = FromTag(v1->title());
        if (info.m_strArtist.empty())
            info.m_strArtist = FromTag(v1->artist());
        if (info.m_strComment.empty())
            info.m_strComment = FromTag(v1->comment());
        if (info.m_strYear.empty() && v1->year() != 0)
            info.m_strYear = wxString::Format("%u", v1->year());
    }
    return info;
}

bool WriteMp3TextTags(const wxString& file, const CMp3Information& info, int version)
{
    return WriteTags(file, info, version, false);
}

bool WriteMp3AllTags(const wxString& file, const CMp3Information& info, int version)
{
    return WriteTags(file, info, version, true);
}

int ConfiguredID3Version()
{
    IAppServices* services = GetAppServices();
    return services ? services->GetConfig().m_VirtualCDID3Version : kID3Version1;
}

/*
 * Connects CMp3Information to the ID3 tag module. A read hands the module a callback with the info
 * object as its context, and the callback copies the fields in. A write converts the fields to
 * UTF-8 and passes them along with a mask of tag versions built from the EID3Version. Without the
 * module a read yields empty fields and a write fails.
 */
#include "Mp3Information.h"

#include "AppServices.h"
#include "Config.h"
#include "Id3Module.h"

#include <string>

namespace
{

int TagBits(int version)
{
    switch (version)
    {
    case kID3Version1:
        return MEL_ID3_TAG_V1;
    case kID3Version2:
        return MEL_ID3_TAG_V2;
    case kID3VersionBoth:
        return MEL_ID3_TAG_V1 | MEL_ID3_TAG_V2;
    default:
        // No bits makes WriteTags fail before the module is asked.
        return 0;
    }
}

void ReceiveTags(const MelId3Fields* fields, void* context)
{
    auto& info = *static_cast<CMp3Information*>(context);
    // Null fields become empty strings; a read sets neither album nor track.
    info.m_strTitle = wxString::FromUTF8(fields->title ? fields->title : "");
    info.m_strArtist = wxString::FromUTF8(fields->artist ? fields->artist : "");
    info.m_strComment = wxString::FromUTF8(fields->comment ? fields->comment : "");
    info.m_strYear = wxString::FromUTF8(fields->year ? fields->year : "");
}

bool WriteTags(const wxString& file, const CMp3Information& info, int version, bool allFields)
{
    int tags = TagBits(version);
    if (tags == 0)
        return false;
    // Without the tag module a file cannot be tagged, as if it were read-only.
    const CId3Module* module = CId3Module::Get();
    if (!module)
        return false;
    // These strings keep the UTF-8 bytes alive until Write returns, since the field struct holds
    // only pointers into them.
    const std::string artist(info.m_strArtist.utf8_str());
    const std::string title(info.m_strTitle.utf8_str());
    const std::string comment(info.m_strComment.utf8_str());
    const std::string album(info.m_strAlbum.utf8_str());
    const std::string year(info.m_strYear.utf8_str());
    MelId3Fields fields{};
    fields.track = info.m_nTrack;
    fields.trackCount = info.m_nTrackCount;
    fields.artist = artist.c_str();
    fields.title = title.c_str();
    fields.comment = comment.c_str();
    fields.album = album.c_str();
    fields.year = year.c_str();
    // The last argument tells the module to write every field rather than the text fields only.
    return module->Write(file.fn_str(), &fields, tags, allFields ? 1 : 0) != 0;
}

} // namespace

CMp3Information ReadMp3Tags(const wxString& file)
{
    CMp3Information info;
    // Without the tag module the file reads as one without tags.
    if (const CId3Module* module = CId3Module::Get())
        module->Read(file.fn_str(), &ReceiveTags, &info);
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
    // Without the application services the version 1 tag is used.
    return services ? services->GetConfig().m_VirtualCDID3Version : kID3Version1;
}

#include "cdrom/CdAudioReader.h"

#include "cdrom/CdDeviceList.h"
#include "cdrom/CdHandle.h"
#include "cdrom/CdToc.h"

#include <cdio/cdio.h>
#include <cdio/paranoia/cdda.h>
#include <cdio/paranoia/paranoia.h>

#include <sys/stat.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

namespace cdrom
{

namespace
{
// Every check and repair, giving up on a sector paranoia cannot fix rather
// than retrying for ever: cd-paranoia's default.
constexpr int kFullParanoia = PARANOIA_MODE_FULL ^ PARANOIA_MODE_NEVERSKIP;
} // namespace

struct CCdAudioReader::SImpl
{
    // Images: a plain handle.
    std::unique_ptr<CCdHandle> image;
    // Drives: paranoia on a drive made from a handle; closing the drive also
    // destroys that handle.
    cdrom_drive_t* drive = nullptr;
    cdrom_paranoia_t* paranoia = nullptr;
    // The sector paranoia reads next, to seek only when the caller jumps.
    int32_t nextLsn = -1;
    // Reads without paranoia: each sector once, a failure is an error.
    bool direct = false;
    // A disc image's data file: the image driver reads what the file still
    // holds and fills the rest, so reads past its end are refused here.
    std::string imageData;
};

namespace
{
std::string ImageDataFile(CdIo_t* cdio, const wxString& device)
{
    const char* source = IsDiscImage(device) ? cdio_get_arg(cdio, "source") : nullptr;
    return source ? source : std::string();
}

// True when the image's data file holds every byte of the sectors.
bool ImageHolds(const std::string& dataFile, int32_t lsn, int sectors)
{
    struct stat info
    {
    };
    return stat(dataFile.c_str(), &info) == 0 &&
           static_cast<int64_t>(info.st_size) >= (static_cast<int64_t>(lsn) + sectors) * kSectorBytes;
}
} // namespace

CCdAudioReader::CCdAudioReader() : m_impl(std::make_unique<SImpl>())
{
}

CCdAudioReader::~CCdAudioReader()
{
    Close();
}

bool CCdAudioReader::Open(const wxString& device)
{
    Close();
    if (IsDiscImage(device))
    {
        m_impl->image = std::make_unique<CCdHandle>(device);
        if (!*m_impl->image)
            m_impl->image.reset();
        else
            m_impl->imageData = ImageDataFile(m_impl->image->Get(), device);
        return IsOpen();
    }
    return OpenParanoia(device, EParanoia::Full);
}

bool CCdAudioReader::OpenParanoia(const wxString& device, EParanoia mode)
{
    // A disc image's sectors are exact and a file has no cache to outwit:
    // where the mode checks nothing, it is read straight.
    if (mode == EParanoia::Off && IsDiscImage(device))
        return Open(device);
    Close();
    CCdHandle handle(device);
    if (!handle)
        return false;
    m_impl->imageData = ImageDataFile(handle.Get(), device);
    m_impl->drive = cdio_cddap_identify_cdio(handle.Get(), CDDA_MESSAGE_FORGETIT, nullptr);
    if (!m_impl->drive)
        return false;
    handle.Release();
    if (cdio_cddap_open(m_impl->drive) != 0)
    {
        Close();
        return false;
    }
    m_impl->paranoia = cdio_paranoia_init(m_impl->drive);
    if (!m_impl->paranoia)
    {
        Close();
        return false;
    }
    m_impl->direct = mode == EParanoia::Off;
    switch (mode)
    {
    case EParanoia::Full:
        cdio_paranoia_modeset(m_impl->paranoia, kFullParanoia);
        break;
    case EParanoia::Overlap:
        cdio_paranoia_modeset(m_impl->paranoia, PARANOIA_MODE_VERIFY | PARANOIA_MODE_OVERLAP);
        break;
    case EParanoia::Off:
        cdio_paranoia_modeset(m_impl->paranoia, PARANOIA_MODE_DISABLE);
        break;
    }
    m_impl->nextLsn = -1;
    return true;
}

void CCdAudioReader::Close()
{
    if (m_impl->paranoia)
        cdio_paranoia_free(m_impl->paranoia);
    m_impl->paranoia = nullptr;
    if (m_impl->drive)
        cdio_cddap_close(m_impl->drive);
    m_impl->drive = nullptr;
    m_impl->image.reset();
    m_impl->imageData.clear();
}

bool CCdAudioReader::IsOpen() const
{
    return m_impl->image || m_impl->paranoia;
}

bool CCdAudioReader::Read(int32_t frame, int sectors, int16_t* samples)
{
    const int32_t lsn = frame - kPregapFrames;
    if (lsn < 0 || sectors <= 0)
        return false;
    if (!m_impl->imageData.empty() && !ImageHolds(m_impl->imageData, lsn, sectors))
        return false;
    if (m_impl->image)
    {
        if (cdio_read_audio_sectors(m_impl->image->Get(), samples, lsn, static_cast<unsigned>(sectors)) !=
            DRIVER_OP_SUCCESS)
            return false;
        // Disc audio is little-endian.
        if constexpr (std::endian::native == std::endian::big)
        {
            for (size_t i = 0; i < static_cast<size_t>(sectors) * kSamplesPerSector * 2; ++i)
                samples[i] = static_cast<int16_t>(__builtin_bswap16(static_cast<uint16_t>(samples[i])));
        }
        return true;
    }
    if (!m_impl->paranoia)
        return false;
    if (m_impl->direct)
    {
        // The library hands the samples over in host order.
        m_impl->nextLsn = -1;
        return cdio_cddap_read(m_impl->drive, samples, lsn, static_cast<long>(sectors)) == sectors;
    }
    if (lsn != m_impl->nextLsn)
        cdio_paranoia_seek(m_impl->paranoia, lsn, SEEK_SET);
    for (int s = 0; s < sectors; ++s)
    {
        const int16_t* sector = cdio_paranoia_read_limited(m_impl->paranoia, nullptr, 3);
        if (!sector)
        {
            m_impl->nextLsn = -1;
            return false;
        }
        std::memcpy(samples + static_cast<size_t>(s) * kSamplesPerSector * 2, sector, kSectorBytes);
    }
    m_impl->nextLsn = lsn + sectors;
    return true;
}

} // namespace cdrom

#pragma once

// Reads audio sectors of one device entry as 16-bit stereo samples in host
// order: through cd-paranoia on drives (it repairs jitter and scratches) and
// directly through libcdio on disc images, whose sectors are exact.

#include <wx/string.h>

#include <cstdint>
#include <memory>

namespace cdrom
{

class CCdAudioReader
{
public:
    CCdAudioReader();
    ~CCdAudioReader();
    CCdAudioReader(const CCdAudioReader&) = delete;
    CCdAudioReader& operator=(const CCdAudioReader&) = delete;

    // How hard paranoia works when a sector reads badly.
    enum class EParanoia
    {
        Full,    // verify, repair overlaps and scratches
        Overlap, // verify and line up overlapping reads, no repair
        Off,     // read each sector once
    };

    bool Open(const wxString& device);
    // In the paranoia modes a disc image is read through paranoia too, so
    // that extraction checks what its mode asks on every device; with
    // paranoia off an image is read straight, as by Open. Reading on from
    // where the last Read ended continues paranoia's stream without a seek.
    bool OpenParanoia(const wxString& device, EParanoia mode);
    void Close();
    bool IsOpen() const;

    // Reads `sectors` sectors from absolute frame `frame` into `samples`
    // (sectors * 588 * 2 values); false on a read error.
    bool Read(int32_t frame, int sectors, int16_t* samples);

private:
    struct SImpl;
    std::unique_ptr<SImpl> m_impl;
};

} // namespace cdrom

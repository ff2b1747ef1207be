/*
 * Writes a WAV file as WMA through FFmpeg. Open picks the profile, sets up an ASF container with a
 * WMAv2 encoder, opens the WAV through the reader, and builds a resampler from its 8- or 16-bit
 * PCM to the encoder's planar float. SetAttributes belongs between Open and Write, because the
 * metadata goes out with the header that Write writes. Write feeds the data in pieces through the
 * resampler into a sample queue and encodes whole frames from it. It then drains the resampler,
 * the queue and the encoder, and writes the trailer. Every failing step of Open ends with Close.
 */
#include "WmaWriter.h"

#include "CD.h"
#include "MessageBoxes.h"
#include "RecordFileNames.h"
#include "WaveFormat.h"
#include "WmaProfiles.h"

#include <wx/crt.h>
#include <wx/filefn.h>

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include <algorithm>

// Splits total into pieces of kPieceSize, with the last one shorter. Each piece's start time is
// given in 100-ns units (milliseconds × 10000). Each piece's milliseconds are rounded to the
// nearest: 4410 bytes at 176400 bytes/s add (4410000 + 88200) / 176400 = 25. With a rate of 0,
// every time stays 0.
std::vector<CWmaWriter::SPiece> CWmaWriter::PlanPieces(std::uint32_t total, std::uint32_t avgBytesPerSec)
{
    std::vector<SPiece> pieces;
    std::int64_t timeMS = 0;
    for (std::uint32_t position = 0; position < total;)
    {
        const std::uint32_t size = std::min(kPieceSize, total - position);
        pieces.push_back({size, timeMS * 10000});
        // Milliseconds of the piece, to the nearest whole one.
        if (avgBytesPerSec)
            timeMS += (std::int64_t(size) * 1000 + avgBytesPerSec / 2) / avgBytesPerSec;
        position += size;
    }
    return pieces;
}

int CWmaWriter::Open(const wxString& wav, const wxString& output, int profileIndex)
{
    Close();
    const auto profiles = GetWmaProfiles();
    // An index outside the profile list gives a message box and kFail.
    if (profileIndex < 0 || profileIndex >= static_cast<int>(profiles.size()))
    {
        ErrorBox("Could not load profile hr = %x\n", static_cast<unsigned>(kFail));
        return kFail;
    }
    const SWmaProfile& profile = profiles[static_cast<std::size_t>(profileIndex)];

    // Only names the output and picks the ASF muxer; the file itself is opened in Write.
    int result = avformat_alloc_output_context2(&m_pContainer, nullptr, "asf", output.utf8_str());
    if (result < 0 || !m_pContainer)
    {
        ErrorBox("Failed to Create WMWriter %x\n", static_cast<unsigned>(result));
        Close();
        return result < 0 ? result : kFail;
    }
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_WMAV2);
    m_pEncoder = codec ? avcodec_alloc_context3(codec) : nullptr;
    // Each allocation runs only when the previous one succeeded, so a missing encoder, context or
    // stream all end as kFail below.
    AVStream* stream = m_pEncoder ? avformat_new_stream(m_pContainer, nullptr) : nullptr;
    result = stream ? 0 : kFail;
    if (stream)
    {
        m_pEncoder->bit_rate = profile.bitRate;
        m_pEncoder->sample_rate = profile.sampleRate;
        m_pEncoder->sample_fmt = AV_SAMPLE_FMT_FLTP;
        av_channel_layout_default(&m_pEncoder->ch_layout, profile.channels);
        // One tick per sample at the profile's rate, so pts counts samples and m_nextPts advances
        // by frame_size.
        m_pEncoder->time_base = AVRational{1, profile.sampleRate};
        // The global-header flag must be set before the codec is opened for it to take effect.
        if (m_pContainer->oformat->flags & AVFMT_GLOBALHEADER)
            m_pEncoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        result = avcodec_open2(m_pEncoder, codec, nullptr);
        if (result >= 0)
            result = avcodec_parameters_from_context(stream->codecpar, m_pEncoder);
        stream->time_base = m_pEncoder->time_base;
    }
    if (result < 0)
    {
        ErrorBox("Failed to SetProfile %x\n", static_cast<unsigned>(result));
        Close();
        return result;
    }

    if (m_Reader.Open(wav) != 1)
    {
        ErrorBox("Cannot open input file '%s'", wav);
        Close();
        return kFail;
    }
    // The encoder takes integer PCM only: check the file holds it.
    const SWaveFormatEx format = SWaveFormatEx::FromBytes(m_Reader.GetFormat());
    // The average byte rate must also equal rate × block align, for example 44100 × 4 = 176400 for
    // 16-bit stereo.
    if (!format.IsPCM8Or16() || format.nAvgBytesPerSec != format.nSamplesPerSec * format.nBlockAlign)
    {
        ErrorBox("The file '%s' is not PCM sound of 8 or 16 bits; it cannot be written as WMA.", wav);
        Close();
        return kFail;
    }
    AVChannelLayout inLayout{};
    av_channel_layout_default(&inLayout, format.nChannels);
    // 8-bit WAV samples are unsigned and 16-bit ones are signed, hence U8 or S16. The resampler
    // also changes rate and channel layout to the profile's.
    result = swr_alloc_set_opts2(&m_pResampler, &m_pEncoder->ch_layout, AV_SAMPLE_FMT_FLTP, profile.sampleRate,
                                 &inLayout, format.wBitsPerSample == 8 ? AV_SAMPLE_FMT_U8 : AV_SAMPLE_FMT_S16,
                                 static_cast<int>(format.nSamplesPerSec), 0, nullptr);
    if (result >= 0)
        result = swr_init(m_pResampler);
    // Starts with room for two encoder frames; av_audio_fifo_write grows the queue when more is
    // written.
    m_pFifo = av_audio_fifo_alloc(AV_SAMPLE_FMT_FLTP, profile.channels, m_pEncoder->frame_size * 2);
    m_pPacket = av_packet_alloc();
    if (result < 0 || !m_pFifo || !m_pPacket)
    {
        ErrorBox("Error: couldn't reconfigure input format.");
        Close();
        return result < 0 ? result : kFail;
    }
    m_Output = output;
    // Timestamps restart at 0 for each file.
    m_nextPts = 0;
    return 0;
}

bool CWmaWriter::SetAttributes(const CCD* cd, int trackIndex)
{
    // cd and its category must not be null. A track index outside the list leaves the title empty
    // but still writes trackIndex + 1 as the track number.
    const auto& tracks = cd->GetTracks();
    const CTrack* track =
        trackIndex >= 0 && trackIndex < static_cast<int>(tracks.size()) ? &tracks[trackIndex] : nullptr;
    const struct
    {
        const char* name;
        wxString value;
        const char* failure;
    } attributes[] = {
        {"Author", CRecordFileNames::GetCreditedArtist(*cd, trackIndex), "Error SetAttribute Author. Result: %d"},
        {"Title", track ? track->m_szTitel : wxString(), "Error SetAttribute Title. Result: %d"},
        {"WM/AlbumTitle", cd->m_szTitel, "Error SetAttribute WMAlbumTitle. Result: %d"},
        {"WM/Track", wxString::Format("%d", trackIndex + 1), "Error SetAttribute WMTrack. Result: %d"},
        {"WM/Genre", cd->GetCategory()->m_strName, "Error SetAttribute WMGenre. Result: %d"},
    };
    // Stops at the first failing attribute with its message box; the attributes set before it stay
    // in the metadata.
    for (const auto& attribute : attributes)
    {
        const int result = SetAttribute(attribute.name, attribute.value, kTypeString);
        if (result < 0)
        {
            ErrorBox(attribute.failure, result);
            return false;
        }
    }
    return true;
}

int CWmaWriter::SetAttribute(const wxString& name, const wxString& value, int type)
{
    if (!m_pContainer)
        return kFail;
    // Name and value are both cut to kMaxAttributeLength characters. A number value is written
    // back as a plain decimal.
    const wxString shortName = name.Left(kMaxAttributeLength);
    wxString shortValue = value.Left(kMaxAttributeLength);
    if (type == kTypeNumber)
    {
        long number = 0;
        shortValue.ToLong(&number);
        shortValue = wxString::Format("%ld", number);
    }
    const wxScopedCharBuffer utf8Name = shortName.utf8_str();
    const wxScopedCharBuffer utf8Value = shortValue.utf8_str();
    // An empty name fails with kInvalidArg before the metadata is touched.
    if (shortName.empty() || !utf8Name.data() || !utf8Value.data())
    {
        wxPrintf(" invalid args to SetAttribute\n");
        return kInvalidArg;
    }
    // With flags 0, an existing entry of the same key is replaced; a negative error code is
    // returned as it is, and success becomes 0.
    const int result = av_dict_set(&m_pContainer->metadata, utf8Name.data(), utf8Value.data(), 0);
    if (result < 0)
        wxPrintf("SetAttribute %s Failed %x\n", shortName, static_cast<unsigned>(result));
    return result < 0 ? result : 0;
}

int CWmaWriter::SendFrame(AVFrame* frame)
{
    // Sends a frame, or null to start draining, then writes every packet the encoder has ready.
    // EAGAIN (more input needed) and EOF (fully drained) both count as success.
    int result = avcodec_send_frame(m_pEncoder, frame);
    while (result >= 0)
    {
        result = avcodec_receive_packet(m_pEncoder, m_pPacket);
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            return 0;
        if (result < 0)
            break;
        // Converts timestamps from the encoder's per-sample time base to the stream's, which the
        // muxer may have changed when writing the header.
        av_packet_rescale_ts(m_pPacket, m_pEncoder->time_base, m_pContainer->streams[0]->time_base);
        m_pPacket->stream_index = 0;
        result = av_interleaved_write_frame(m_pContainer, m_pPacket);
    }
    return result;
}

// Encodes whole frames from the queue; with flush, also the rest, padded
// with silence to a whole frame.
int CWmaWriter::EncodeFifo(bool flush)
{
    const int frameSize = m_pEncoder->frame_size;
    // Without flush, fewer than frame_size samples wait in the queue for the next piece. With
    // flush, the last partial frame goes out too.
    while (av_audio_fifo_size(m_pFifo) >= frameSize || (flush && av_audio_fifo_size(m_pFifo) > 0))
    {
        AVFrame* frame = av_frame_alloc();
        if (!frame)
            return AVERROR(ENOMEM);
        frame->nb_samples = frameSize;
        frame->format = m_pEncoder->sample_fmt;
        frame->sample_rate = m_pEncoder->sample_rate;
        int result = av_channel_layout_copy(&frame->ch_layout, &m_pEncoder->ch_layout);
        if (result >= 0)
            result = av_frame_get_buffer(frame, 0);
        if (result >= 0)
        {
            // The frame is filled with silence first, so a short last frame is padded to
            // frame_size.
            av_samples_set_silence(frame->data, 0, frameSize, m_pEncoder->ch_layout.nb_channels,
                                   m_pEncoder->sample_fmt);
            const int taken = std::min(frameSize, av_audio_fifo_size(m_pFifo));
            if (av_audio_fifo_read(m_pFifo, reinterpret_cast<void**>(frame->data), taken) < taken)
                result = kFail;
            frame->pts = m_nextPts;
            m_nextPts += frameSize;
        }
        if (result >= 0)
            result = SendFrame(frame);
        av_frame_free(&frame);
        if (result < 0)
            return result;
    }
    return 0;
}

int CWmaWriter::Write(const std::function<void(const wxString&)>& progress)
{
    if (!m_pContainer || !m_Reader.IsOpen())
        return kFail;
    // The output file is opened only here; Open only named it.
    int result = avio_open(&m_pContainer->pb, m_Output.utf8_str(), AVIO_FLAG_WRITE);
    if (result >= 0)
        result = avformat_write_header(m_pContainer, nullptr);
    if (result < 0)
        return result;

    const std::uint32_t total = m_Reader.GetDataSize();
    const std::uint32_t blockAlign = m_Reader.GetBlockAlign();
    std::vector<std::uint8_t> input(kPieceSize);
    std::uint32_t position = 0;
    for (const SPiece& piece : PlanPieces(total, m_Reader.GetAvgBytesPerSec()))
    {
        // Cancel is checked once per piece and returns kFail with the trailer unwritten.
        if (m_pCancel && *m_pCancel)
            return kFail;
        if (progress)
            progress(get_string(482) +
                     wxString::Format(" (%d%%)...", static_cast<int>(std::uint64_t(position) * 100 / total)));
        if (m_Reader.Read(position, piece.size, input.data()) != 1)
            return kFail;
        position += piece.size;
        // Sample frames in the piece: 4096 bytes of 16-bit stereo (block align 4) give 1024.
        const int frames = static_cast<int>(piece.size / blockAlign);
        // An upper bound on the output for this input plus what the resampler holds; one sample
        // more is allocated as room.
        const int capacity = swr_get_out_samples(m_pResampler, frames);
        uint8_t** converted = nullptr;
        result = av_samples_alloc_array_and_samples(&converted, nullptr, m_pEncoder->ch_layout.nb_channels,
                                                    capacity + 1, AV_SAMPLE_FMT_FLTP, 0);
        if (result < 0)
            return result;
        // Interleaved PCM is a single plane.
        const std::uint8_t* in[] = {input.data()};
        const int produced = swr_convert(m_pResampler, converted, capacity + 1, in, frames);
        if (produced > 0 && av_audio_fifo_write(m_pFifo, reinterpret_cast<void**>(converted), produced) < produced)
            result = kFail;
        av_freep(&converted[0]);
        av_freep(&converted);
        // A failed conversion, queue write or encoding ends Write with that error.
        if (produced < 0 || result < 0 || (result = EncodeFifo(false)) < 0)
            return produced < 0 ? produced : result;
    }
    // What the resampler still holds, the last part frame, the encoder's rest.
    uint8_t** converted = nullptr;
    result = av_samples_alloc_array_and_samples(&converted, nullptr, m_pEncoder->ch_layout.nb_channels, 4096,
                                                AV_SAMPLE_FMT_FLTP, 0);
    if (result < 0)
        return result;
    // Calling with no input drains the samples the resampler still buffers, into up to 4096
    // samples of room.
    const int produced = swr_convert(m_pResampler, converted, 4096, nullptr, 0);
    if (produced > 0)
        av_audio_fifo_write(m_pFifo, reinterpret_cast<void**>(converted), produced);
    av_freep(&converted[0]);
    av_freep(&converted);
    // The order matters: first the padded queue rest, then a null frame to drain the encoder, and
    // only then the trailer.
    result = EncodeFifo(true);
    if (result >= 0)
        result = SendFrame(nullptr);
    if (result >= 0)
        result = av_write_trailer(m_pContainer);
    return result < 0 ? result : 0;
}

int CWmaWriter::Close()
{
    // Frees the reader, packet, queue, resampler and encoder, then closes the container's file and
    // frees the container. Each pointer is left null, so Close can run again.
    m_Reader.Close();
    av_packet_free(&m_pPacket);
    if (m_pFifo)
        av_audio_fifo_free(m_pFifo);
    m_pFifo = nullptr;
    swr_free(&m_pResampler);
    avcodec_free_context(&m_pEncoder);
    if (m_pContainer)
    {
        if (m_pContainer->pb)
            avio_closep(&m_pContainer->pb);
        avformat_free_context(m_pContainer);
        m_pContainer = nullptr;
    }
    return 0;
}

/*
 * Reads the audio of a Windows Media (ASF) file with FFmpeg and hands it out as interleaved signed
 * 16-bit samples, mono or stereo. Open reads the header, the audio streams, the title, the author
 * and the duration. PrepareDecoding must run before Read or Seek do anything. Read serves samples
 * from m_pending, refilled through DecodeMore, ReceiveFrame and AppendConverted. Seek moves the
 * container and lets AppendConverted drop the samples before the target frame.
 */
#include "WmaReader.h"

#include "MessageBoxes.h"

#include <wx/app.h>

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cstring>
#include <new>

namespace
{
wxString MetadataText(AVDictionary* metadata, const char* key)
{
    AVDictionaryEntry* entry = av_dict_get(metadata, key, nullptr, 0);
    return entry ? wxString::FromUTF8(entry->value) : wxString();
}
} // namespace

CWmaReader::~CWmaReader()
{
    // Works at any stage, prepared or not: these FFmpeg free functions accept null pointers and
    // reset what they free.
    av_packet_free(&m_packet);
    av_frame_free(&m_frame);
    swr_free(&m_converter);
    avcodec_free_context(&m_decoder);
    avformat_close_input(&m_container);
}

std::unique_ptr<CWmaReader> CWmaReader::Open(const wxString& path, int& error)
{
    // Only the Windows Media container: other formats are not ours to play.
    const AVInputFormat* asf = av_find_input_format("asf");
    AVFormatContext* container = nullptr;
    error = avformat_open_input(&container, path.fn_str(), asf, nullptr);
    if (error < 0)
        return nullptr;
    std::unique_ptr<CWmaReader> reader(new CWmaReader);
    // Owned by the reader from here on, so each early return below frees the container through the
    // destructor.
    reader->m_container = container;
    error = avformat_find_stream_info(container, nullptr);
    if (error < 0)
        return nullptr;
    error = 0;
    // Only audio streams are outputs: a cover picture shows up as a stream
    // of its own, and it need not come after the audio.
    for (unsigned i = 0; i < container->nb_streams; ++i)
    {
        if (container->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO)
            reader->m_audioStreams.push_back(static_cast<int>(i));
        else
            container->streams[i]->discard = AVDISCARD_ALL;
    }
    reader->m_title = MetadataText(container->metadata, "title");
    // The container's "Author" attribute is FFmpeg's "artist".
    reader->m_author = MetadataText(container->metadata, "artist");
    // Duration is in AV_TIME_BASE units (microseconds), so 185,500,000 becomes 185,500 ms. An
    // unknown or zero duration leaves m_durationMS unchanged.
    if (container->duration != AV_NOPTS_VALUE && container->duration > 0)
        reader->m_durationMS = static_cast<std::uint32_t>(container->duration / (AV_TIME_BASE / 1000));
    return reader;
}

int CWmaReader::GetOutputCount() const
{
    return static_cast<int>(m_audioStreams.size());
}

bool CWmaReader::IsAudioOutput(int index) const
{
    return index >= 0 && index < GetOutputCount();
}

int CWmaReader::Stream() const
{
    return m_audioStreams.empty() ? -1 : m_audioStreams.front();
}

int CWmaReader::PrepareDecoding()
{
    if (m_decoder)
        return 0;
    if (Stream() < 0)
        return AVERROR_STREAM_NOT_FOUND;
    AVCodecParameters* parameters = m_container->streams[Stream()]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
    if (!codec)
        return AVERROR_DECODER_NOT_FOUND;
    AVCodecContext* decoder = avcodec_alloc_context3(codec);
    if (!decoder)
        return AVERROR(ENOMEM);
    int result = avcodec_parameters_to_context(decoder, parameters);
    if (result >= 0)
        result = avcodec_open2(decoder, codec, nullptr);
    // More than two channels are mixed down to stereo: a 6-channel stream is converted to 2, and a
    // mono one stays 1.
    int channels = decoder->ch_layout.nb_channels >= 2 ? 2 : 1;
    AVChannelLayout layout;
    av_channel_layout_default(&layout, channels);
    // Only the channel layout and sample format change; the output keeps the decoder's sample
    // rate, so m_format.sampleRate matches the source.
    if (result >= 0)
        result = swr_alloc_set_opts2(&m_converter, &layout, AV_SAMPLE_FMT_S16, decoder->sample_rate,
                                     &decoder->ch_layout, decoder->sample_fmt, decoder->sample_rate, 0, nullptr);
    if (result >= 0)
        result = swr_init(m_converter);
    m_frame = m_frame ? m_frame : av_frame_alloc();
    m_packet = m_packet ? m_packet : av_packet_alloc();
    if (result >= 0 && (!m_frame || !m_packet))
        result = AVERROR(ENOMEM);
    // On failure m_decoder stays null, so Read and Seek keep refusing, and a later call tries
    // again from the start.
    if (result < 0)
    {
        swr_free(&m_converter);
        avcodec_free_context(&decoder);
        return result;
    }
    m_decoder = decoder;
    m_format.sampleRate = decoder->sample_rate;
    m_format.channels = channels;
    m_format.sampleType = audio::SampleType::S16;
    return 0;
}

void CWmaReader::SetSampleHandler(std::function<void(const std::int16_t*, std::size_t)> handler)
{
    m_sampleHandler = std::move(handler);
}

std::uint64_t CWmaReader::GetLengthFrames() const
{
    return m_format.FramesFromMS(m_durationMS);
}

long CWmaReader::Read(void* buffer, long maxFrames)
{
    try
    {
        return ReadPending(buffer, maxFrames);
    }
    catch (const std::bad_alloc&)
    {
        // This runs on the playback's thread: the box goes to the GUI thread,
        // and the playback ends here.
        if (wxTheApp)
            wxTheApp->CallAfter([] { ErrorBox("OnSample OUT OF MEMORY!"); });
        return -1;
    }
}

long CWmaReader::ReadPending(void* buffer, long maxFrames)
{
    if (!m_decoder)
        return -1;
    m_readAny = true;
    auto channels = static_cast<std::size_t>(m_format.channels);
    // Counted in samples, not frames: 1024 frames of stereo ask for 2048 samples.
    std::size_t wanted = static_cast<std::size_t>(maxFrames) * channels;
    while (m_pending.size() < wanted && DecodeMore())
    {
    }
    // This is fewer than wanted only once DecodeMore has nothing more; 0 frames then marks the end
    // of the stream.
    std::size_t count = std::min(wanted, m_pending.size());
    std::memcpy(buffer, m_pending.data(), count * sizeof(std::int16_t));
    if (m_sampleHandler && count > 0)
        m_sampleHandler(m_pending.data(), count);
    m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(count));
    // m_nextFrame follows the frame at the head of m_pending, which AppendConverted compares with
    // m_skipTo.
    m_nextFrame += count / channels;
    return static_cast<long>(count / channels);
}

bool CWmaReader::Seek(std::uint64_t frame)
{
    if (!m_decoder)
        return false;
    // A reader that has not read yet stands at the start.
    if (!m_readAny && frame == 0)
        return true;
    // Converts a frame to stream time: frame 441,000 at 44,100 Hz in a 1/1000 time base is
    // timestamp 10,000. av_seek_frame is tried first, then avformat_seek_file with that timestamp
    // as the upper bound.
    AVStream* stream = m_container->streams[Stream()];
    std::int64_t timestamp =
        av_rescale_q(static_cast<std::int64_t>(frame), AVRational{1, m_format.sampleRate}, stream->time_base);
    if (av_seek_frame(m_container, Stream(), timestamp, AVSEEK_FLAG_BACKWARD) < 0 &&
        avformat_seek_file(m_container, Stream(), INT64_MIN, timestamp, timestamp, 0) < 0)
        return false;
    // Everything decoded for the old position is thrown away. The end flags are reset, so a reader
    // that had reached the end decodes again.
    avcodec_flush_buffers(m_decoder);
    m_pending.clear();
    m_drained = false;
    m_flushing = false;
    // Unknown until the first decoded frame: AppendConverted sets it from that frame's timestamp,
    // because m_pending is empty then.
    m_nextFrame = 0;
    // The container seeks to a packet at or before the frame; the rest is dropped.
    m_skipTo = frame;
    return true;
}

bool CWmaReader::DecodeMore()
{
    while (!m_drained)
    {
        // A packet can yield several frames, so the decoder is emptied before another packet is
        // read.
        if (ReceiveFrame())
            return true;
        if (m_drained)
            return false;
        int result = av_read_frame(m_container, m_packet);
        if (result < 0)
        {
            // The end of the container (or a read error): empty the decoder.
            if (m_flushing)
                m_drained = true;
            // The first failure sends the null packet that starts draining. The remaining frames
            // come out through ReceiveFrame, which sets m_drained at the decoder's end. A second
            // failure while flushing also ends decoding.
            m_flushing = true;
            avcodec_send_packet(m_decoder, nullptr);
            continue;
        }
        // A damaged packet is skipped, as players do.
        if (m_packet->stream_index == Stream())
            avcodec_send_packet(m_decoder, m_packet);
        av_packet_unref(m_packet);
    }
    return false;
}

// Takes one decoded frame into the pending samples; false when the decoder
// has none ready (m_drained is set when it has none left at all).
bool CWmaReader::ReceiveFrame()
{
    int result = avcodec_receive_frame(m_decoder, m_frame);
    if (result == AVERROR(EAGAIN))
        return false;
    if (result < 0)
    {
        m_drained = true;
        return false;
    }
    bool appended = AppendConverted();
    av_frame_unref(m_frame);
    // A frame that could not be converted ends decoding as well, and Read then runs out of
    // samples.
    if (!appended)
        m_drained = true;
    return appended;
}

bool CWmaReader::AppendConverted()
{
    auto channels = static_cast<std::size_t>(m_format.channels);
    bool wasEmpty = m_pending.empty();
    std::size_t start = m_pending.size();
    // An upper bound on the output frames, counting any the converter still holds. m_pending grows
    // by that much and is cut back to what swr_convert wrote.
    int capacity = swr_get_out_samples(m_converter, m_frame->nb_samples);
    if (capacity < 0)
        return false;
    m_pending.resize(start + static_cast<std::size_t>(capacity) * channels);
    auto* out = reinterpret_cast<std::uint8_t*>(m_pending.data() + start);
    int converted = swr_convert(m_converter, &out, capacity, const_cast<const std::uint8_t**>(m_frame->extended_data),
                                m_frame->nb_samples);
    if (converted < 0)
    {
        m_pending.resize(start);
        return false;
    }
    m_pending.resize(start + static_cast<std::size_t>(converted) * channels);
    std::int64_t timestamp = m_frame->best_effort_timestamp;
    // Only when m_pending was empty do the new samples start the buffer, so only then does their
    // timestamp give the head frame. For example, timestamp 9,980 in a 1/1000 time base at 44,100
    // Hz is frame 440,118; a negative result counts as 0.
    if (wasEmpty && timestamp != AV_NOPTS_VALUE)
    {
        std::int64_t frame =
            av_rescale_q(timestamp, m_container->streams[Stream()]->time_base, AVRational{1, m_format.sampleRate});
        m_nextFrame = static_cast<std::uint64_t>(std::max<std::int64_t>(frame, 0));
    }
    // After a seek to frame 441,000, this drops 882 frames, or all that is pending if fewer. The
    // rest come off later frames as m_nextFrame advances.
    if (m_nextFrame < m_skipTo)
    {
        std::size_t drop = std::min<std::uint64_t>(m_pending.size() / channels, m_skipTo - m_nextFrame);
        m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(drop * channels));
        m_nextFrame += drop;
    }
    return true;
}

/*
 * Builds WMA test files with FFmpeg. WriteWma sets up an ASF output context, with a cover stream
 * first when asked and one wmav2 encoder per audio stream. It writes the header, encodes each
 * stream in turn and then writes the trailer. Drain moves every packet an encoder has ready into
 * the output, with timestamps in the stream's time base. Once the context is allocated, the
 * encoders, frame, packet and context are freed whether a step failed or not.
 */
#pragma once

// Windows Media Audio files for tests, encoded with FFmpeg's wmav2 encoder
// into the ASF container: a tone, optional title and author, one or more
// audio streams.

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <wx/string.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace wmatest
{

struct SWmaShape
{
    // Length of the tone in ms; sampleRate, channels and bitRate go to every audio encoder.
    int ms = 1000;
    int sampleRate = 44100;
    int channels = 2;
    int bitRate = 128000;
    // Number of audio streams, each carrying the same tone.
    int streams = 1;
    // A null pointer leaves the tag out.
    const char* title = nullptr;
    const char* author = nullptr;
    // A cover picture in a stream ahead of the audio, as rippers write it.
    bool cover = false;
};

namespace detail
{
inline bool Drain(AVCodecContext* encoder, AVFormatContext* out, int stream, AVPacket* packet)
{
    // avcodec_receive_packet returns non-zero once the encoder needs more input or has been
    // flushed, which ends the loop.
    while (avcodec_receive_packet(encoder, packet) == 0)
    {
        // Packets come out in the encoder's time base and must be rescaled to the stream's before
        // muxing.
        av_packet_rescale_ts(packet, encoder->time_base, out->streams[stream]->time_base);
        packet->stream_index = stream;
        if (av_interleaved_write_frame(out, packet) < 0)
            return false;
    }
    return true;
}

// A 16x16 JPEG picture as stream 0 of out, with its one packet written once
// the header is; false when FFmpeg refuses a step.
struct SCover
{
    AVCodecContext* encoder = nullptr;
    AVStream* stream = nullptr;

    bool Add(AVFormatContext* out)
    {
        const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
        // Added before any audio stream, so it becomes stream 0 and the audio streams start at 1.
        stream = avformat_new_stream(out, nullptr);
        encoder = codec ? avcodec_alloc_context3(codec) : nullptr;
        if (!stream || !encoder)
            return false;
        encoder->width = 16;
        encoder->height = 16;
        // A JPEG-range 4:2:0 format, so each chroma plane is 8x8 for this 16x16 picture.
        encoder->pix_fmt = AV_PIX_FMT_YUVJ420P;
        encoder->time_base = AVRational{1, 1000};
        if (avcodec_open2(encoder, codec, nullptr) < 0 ||
            avcodec_parameters_from_context(stream->codecpar, encoder) < 0)
            return false;
        // The muxer may still change the stream's time base when it writes the header, which is
        // why Drain rescales each packet.
        stream->time_base = encoder->time_base;
        return true;
    }

    bool Write(AVFormatContext* out, AVFrame* frame, AVPacket* packet)
    {
        av_frame_unref(frame);
        frame->width = 16;
        frame->height = 16;
        frame->format = AV_PIX_FMT_YUVJ420P;
        if (av_frame_get_buffer(frame, 0) < 0)
            return false;
        // Fills luma with 200 and both chroma planes with 128; rows are stepped by linesize
        // because planes may be padded.
        for (int plane = 0; plane < 3; ++plane)
            for (int row = 0; row < (plane ? 8 : 16); ++row)
                std::fill_n(frame->data[plane] + row * frame->linesize[plane], plane ? 8 : 16,
                            uint8_t(plane ? 128 : 200));
        frame->pts = 0;
        // The frame is sent, then a null frame flushes the encoder, so its one packet is ready for
        // Drain.
        bool ok = avcodec_send_frame(encoder, frame) >= 0 && avcodec_send_frame(encoder, nullptr) >= 0 &&
                  Drain(encoder, out, stream->index, packet);
        av_frame_unref(frame);
        return ok;
    }

    ~SCover() { avcodec_free_context(&encoder); }
};
} // namespace detail

// Writes the file; false when FFmpeg refuses a step.
inline bool WriteWma(const wxString& path, const SWmaShape& shape)
{
    std::string name(path.fn_str());
    AVFormatContext* out = nullptr;
    // The asf muxer is named outright, so the path's extension does not decide the format.
    if (avformat_alloc_output_context2(&out, nullptr, "asf", name.c_str()) < 0)
        return false;
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_WMAV2);
    std::vector<AVCodecContext*> encoders;
    bool ok = codec != nullptr;
    detail::SCover cover;
    // Index of the first audio stream, shifted by one when the cover takes stream 0.
    const int first = shape.cover ? 1 : 0;
    if (shape.cover)
        ok = cover.Add(out);
    for (int s = 0; ok && s < shape.streams; ++s)
    {
        AVStream* stream = avformat_new_stream(out, nullptr);
        AVCodecContext* encoder = avcodec_alloc_context3(codec);
        // Pushed before it is set up, so it is freed at the end even when opening fails.
        encoders.push_back(encoder);
        encoder->sample_rate = shape.sampleRate;
        av_channel_layout_default(&encoder->ch_layout, shape.channels);
        encoder->sample_fmt = AV_SAMPLE_FMT_FLTP;
        encoder->bit_rate = shape.bitRate;
        // One tick per sample, so a frame's pts is the count of samples before it.
        encoder->time_base = AVRational{1, shape.sampleRate};
        ok = stream && avcodec_open2(encoder, codec, nullptr) >= 0 &&
             avcodec_parameters_from_context(stream->codecpar, encoder) >= 0;
        if (ok)
            stream->time_base = encoder->time_base;
    }
    if (shape.title)
        av_dict_set(&out->metadata, "title", shape.title, 0);
    if (shape.author)
        av_dict_set(&out->metadata, "artist", shape.author, 0);
    // Skipped once any earlier step has failed, since the header needs every stream set up.
    ok = ok && avio_open(&out->pb, name.c_str(), AVIO_FLAG_WRITE) >= 0 && avformat_write_header(out, nullptr) >= 0;

    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    // Samples per stream: 1000 ms at 44100 gives 44100.
    long total = static_cast<long>(shape.ms) * shape.sampleRate / 1000;
    if (ok && shape.cover)
        ok = cover.Write(out, frame, packet);
    for (int s = 0; ok && s < shape.streams; ++s)
    {
        AVCodecContext* encoder = encoders[static_cast<std::size_t>(s)];
        // Steps one encoder frame at a time, so the last frame may reach beyond total.
        for (long done = 0; ok && done < total; done += encoder->frame_size)
        {
            av_frame_unref(frame);
            frame->nb_samples = encoder->frame_size;
            frame->format = encoder->sample_fmt;
            av_channel_layout_copy(&frame->ch_layout, &encoder->ch_layout);
            ok = av_frame_get_buffer(frame, 0) >= 0;
            for (int c = 0; ok && c < shape.channels; ++c)
            {
                // FLTP is planar, so each channel has its own plane of floats.
                auto* samples = reinterpret_cast<float*>(frame->data[c]);
                for (int i = 0; i < frame->nb_samples; ++i)
                {
                    long n = done + i;
                    // A tone to the requested length, silence in the last frame's rest.
                    samples[i] = n < total
                                     ? 0.3f * std::sin(2.0f * float(M_PI) * 441.0f * float(n) / float(shape.sampleRate))
                                     : 0.0f;
                }
            }
            frame->pts = done;
            ok = ok && avcodec_send_frame(encoder, frame) >= 0 && detail::Drain(encoder, out, first + s, packet);
        }
        // A null frame flushes the encoder, so its buffered packets reach the file.
        ok = ok && avcodec_send_frame(encoder, nullptr) >= 0 && detail::Drain(encoder, out, first + s, packet);
    }
    ok = ok && av_write_trailer(out) >= 0;
    av_packet_free(&packet);
    av_frame_free(&frame);
    for (AVCodecContext* encoder : encoders)
        avcodec_free_context(&encoder);
    // Set only when avio_open succeeded.
    if (out->pb)
        avio_closep(&out->pb);
    avformat_free_context(out);
    return ok;
}

} // namespace wmatest

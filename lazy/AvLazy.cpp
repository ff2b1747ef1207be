// FFmpeg, loaded when a WMA file or a compressed recording first needs it
// rather than at the program's start: the four libraries bring about eighty
// more shared objects, whose loading and relocation was much of the start's
// time. Each function our code calls is defined here and forwards to the
// library's own, resolved once. Without the libraries a call fails the way
// FFmpeg reports failures (a negative error code or a null pointer), so
// callers show their usual message.
//
// Linked statically into each user with hidden symbols: the forwarders never
// stand in for FFmpeg's own functions in other code of the process.

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavcodec/version.h>
#include <libavformat/avformat.h>
#include <libavformat/version.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/samplefmt.h>
#include <libavutil/version.h>
#include <libswresample/swresample.h>
#include <libswresample/version.h>
}

#include "LazyLibrary.h"

#include <cerrno>

namespace
{

// What a call answers when its library is not there.
constexpr int kNotLoaded = AVERROR(ENOSYS);

// The sonames the headers were built against.
constinit lazy::CLazyLibrary g_util("libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR));
// Each soname is built from the major version in the header the file was compiled against.
// AV_STRINGIFY turns the macro's value into text, so a header whose major version is 59 would make
// "libswresample.so.59". A library of another major version is therefore never opened, and its
// functions count as missing.
constinit lazy::CLazyLibrary g_resample("libswresample.so." AV_STRINGIFY(LIBSWRESAMPLE_VERSION_MAJOR));
constinit lazy::CLazyLibrary g_codec("libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR));
// Every library here has its own CLazyLibrary, so each is opened on its own on the first call of a
// forwarder bound to it. Each forwarder below names the library whose header declares its
// function, and dlsym looks the name up in that handle.
constinit lazy::CLazyLibrary g_format("libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR));

} // namespace

// C linkage gives these definitions the unmangled names that FFmpeg's headers declare. Callers'
// references bind to them and not to C++-mangled symbols.
extern "C"
{

// The static is initialised once, even when several threads call at the same time. Any later call
// reuses that pointer without calling dlsym again. A null pointer is kept too, so a library that
// appears after the first call is not picked up during this run.
AVAudioFifo* av_audio_fifo_alloc(enum AVSampleFormat sample_fmt, int channels, int nb_samples)
{
    static const auto fn = LAZY_RESOLVE(g_util, av_audio_fifo_alloc);
    return fn ? fn(sample_fmt, channels, nb_samples) : nullptr;
}

// Without the library there is nothing to release: av_audio_fifo_alloc, bound to the same handle,
// answered null.
void av_audio_fifo_free(AVAudioFifo *af)
{
    static const auto fn = LAZY_RESOLVE(g_util, av_audio_fifo_free);
    if (fn)
        fn(af);
}

int av_audio_fifo_read(AVAudioFifo *af, void **data, int nb_samples)
{
    static const auto fn = LAZY_RESOLVE(g_util, av_audio_fifo_read);
    // kNotLoaded is negative, so a caller that checks for a result below zero sees the usual
    // failure.
    return fn ? fn(af, data, nb_samples) : kNotLoaded;
}

int av_audio_fifo_size(AVAudioFifo *af)
{
    static const auto fn = LAZY_RESOLVE(g_util, av_audio_fifo_size);
    // Where a sample count is expected, the caller gets a negative number instead.
    return fn ? fn(af) : kNotLoaded;
}

int av_audio_fifo_write(AVAudioFifo *af, void **data, int nb_samples)
{
    static const auto fn = LAZY_RESOLVE(g_util, av_audio_fifo_write);
    return fn ? fn(af, data, nb_samples) : kNotLoaded;
}

// On failure dst is not touched, so it keeps whatever the caller put there.
int av_channel_layout_copy(AVChannelLayout *dst, const AVChannelLayout *src)
{
    static const auto fn = LAZY_RESOLVE(g_util, av_channel_layout_copy);
    return fn ? fn(dst, src) : kNotLoaded;
}

// Without the library ch_layout is left exactly as the caller passed it.
void av_channel_layout_default(AVChannelLayout *ch_layout, int nb_channels)
{
    static const auto fn = LAZY_RESOLVE(g_util, av_channel_layout_default);
    if (fn)
        fn(ch_layout, nb_channels);
}

AVDictionaryEntry* av_dict_get(const AVDictionary *m, const char *key, const AVDictionaryEntry *prev, int flags)
{
    static const auto fn = LAZY_RESOLVE(g_util, av_dict_get);
    // A null result reads the same as a key that is not in the dictionary.
    return fn ? fn(m, key, prev, flags) : nullptr;
}

int av_dict_set(AVDictionary **pm, const char *key, const char *value, int flags)
{
    static const auto fn = LAZY_RESOLVE(g_util, av_dict_set);
    return fn ? fn(pm, key, value, flags) : kNotLoaded;
}

// This is resolved through g_format and not g_util, because libavformat's header declares it.
const AVInputFormat* av_find_input_format(const char *short_name)
{
    static const auto fn = LAZY_RESOLVE(g_format, av_find_input_format);
    return fn ? fn(short_name) : nullptr;
}

AVFrame* av_frame_alloc(void)
{
    static const auto fn = LAZY_RESOLVE(g_util, av_frame_alloc);
    return fn ? fn() : nullptr;
}

// Without the library *frame is not reset to null. It could only hold a frame from av_frame_alloc,
// and that answered null.
void av_frame_free(AVFrame **frame)
{
    static const auto fn = LAZY_RESOLVE(g_util, av_frame_free);
    if (fn)
        fn(frame);
}

int av_frame_get_buffer(AVFrame *frame, int align)
{
    static const auto fn = LAZY_RESOLVE(g_util, av_frame_get_buffer);
    return fn ? fn(frame, align) : kNotLoaded;
}

void av_frame_unref(AVFrame *frame)
{
    static const auto fn = LAZY_RESOLVE(g_util, av_frame_unref);
    if (fn)
        fn(frame);
}

// The parameter is a pointer to the pointer being freed. The forwarder passes it on unchanged or,
// without the library, does nothing.
void av_freep(void *ptr)
{
    static const auto fn = LAZY_RESOLVE(g_util, av_freep);
    if (fn)
        fn(ptr);
}

int av_interleaved_write_frame(AVFormatContext *s, AVPacket *pkt)
{
    static const auto fn = LAZY_RESOLVE(g_format, av_interleaved_write_frame);
    return fn ? fn(s, pkt) : kNotLoaded;
}

// The packet functions belong to libavcodec, so they go through g_codec.
AVPacket* av_packet_alloc(void)
{
    static const auto fn = LAZY_RESOLVE(g_codec, av_packet_alloc);
    return fn ? fn() : nullptr;
}

void av_packet_free(AVPacket **pkt)
{
    static const auto fn = LAZY_RESOLVE(g_codec, av_packet_free);
    if (fn)
        fn(pkt);
}

// Without the library the packet's timestamps stay in tb_src.
void av_packet_rescale_ts(AVPacket *pkt, AVRational tb_src, AVRational tb_dst)
{
    static const auto fn = LAZY_RESOLVE(g_codec, av_packet_rescale_ts);
    if (fn)
        fn(pkt, tb_src, tb_dst);
}

void av_packet_unref(AVPacket *pkt)
{
    static const auto fn = LAZY_RESOLVE(g_codec, av_packet_unref);
    if (fn)
        fn(pkt);
}

int av_read_frame(AVFormatContext *s, AVPacket *pkt)
{
    static const auto fn = LAZY_RESOLVE(g_format, av_read_frame);
    return fn ? fn(s, pkt) : kNotLoaded;
}

// The answer here is a number, not a status, so kNotLoaded comes back widened to int64_t.
int64_t av_rescale_q(int64_t a, AVRational bq, AVRational cq)
{
    static const auto fn = LAZY_RESOLVE(g_util, av_rescale_q);
    return fn ? fn(a, bq, cq) : kNotLoaded;
}

// Without the library neither *audio_data nor *linesize is written.
int av_samples_alloc_array_and_samples(uint8_t ***audio_data, int *linesize, int nb_channels, int nb_samples, enum AVSampleFormat sample_fmt, int align)
{
    static const auto fn = LAZY_RESOLVE(g_util, av_samples_alloc_array_and_samples);
    return fn ? fn(audio_data, linesize, nb_channels, nb_samples, sample_fmt, align) : kNotLoaded;
}

int av_samples_set_silence(uint8_t **audio_data, int offset, int nb_samples, int nb_channels, enum AVSampleFormat sample_fmt)
{
    static const auto fn = LAZY_RESOLVE(g_util, av_samples_set_silence);
    return fn ? fn(audio_data, offset, nb_samples, nb_channels, sample_fmt) : kNotLoaded;
}

int av_seek_frame(AVFormatContext *s, int stream_index, int64_t timestamp, int flags)
{
    static const auto fn = LAZY_RESOLVE(g_format, av_seek_frame);
    return fn ? fn(s, stream_index, timestamp, flags) : kNotLoaded;
}

int av_write_trailer(AVFormatContext *s)
{
    static const auto fn = LAZY_RESOLVE(g_format, av_write_trailer);
    return fn ? fn(s) : kNotLoaded;
}

// A null context here matches what the library answers when it cannot allocate one.
AVCodecContext* avcodec_alloc_context3(const AVCodec *codec)
{
    static const auto fn = LAZY_RESOLVE(g_codec, avcodec_alloc_context3);
    return fn ? fn(codec) : nullptr;
}

// A null codec reads the same as "no decoder for this id".
const AVCodec* avcodec_find_decoder(enum AVCodecID id)
{
    static const auto fn = LAZY_RESOLVE(g_codec, avcodec_find_decoder);
    return fn ? fn(id) : nullptr;
}

const AVCodec* avcodec_find_encoder(enum AVCodecID id)
{
    static const auto fn = LAZY_RESOLVE(g_codec, avcodec_find_encoder);
    return fn ? fn(id) : nullptr;
}

void avcodec_flush_buffers(AVCodecContext *avctx)
{
    static const auto fn = LAZY_RESOLVE(g_codec, avcodec_flush_buffers);
    if (fn)
        fn(avctx);
}

// Without the library *avctx is left as it was.
void avcodec_free_context(AVCodecContext **avctx)
{
    static const auto fn = LAZY_RESOLVE(g_codec, avcodec_free_context);
    if (fn)
        fn(avctx);
}

int avcodec_open2(AVCodecContext *avctx, const AVCodec *codec, AVDictionary **options)
{
    static const auto fn = LAZY_RESOLVE(g_codec, avcodec_open2);
    return fn ? fn(avctx, codec, options) : kNotLoaded;
}

int avcodec_parameters_from_context(AVCodecParameters *par, const AVCodecContext *codec)
{
    static const auto fn = LAZY_RESOLVE(g_codec, avcodec_parameters_from_context);
    return fn ? fn(par, codec) : kNotLoaded;
}

int avcodec_parameters_to_context(AVCodecContext *codec, const AVCodecParameters *par)
{
    static const auto fn = LAZY_RESOLVE(g_codec, avcodec_parameters_to_context);
    return fn ? fn(codec, par) : kNotLoaded;
}

// The caller gets kNotLoaded, not AVERROR(EAGAIN) or AVERROR_EOF. A receive loop that stops only
// on those two codes or any other negative result therefore ends as it would on an error.
int avcodec_receive_frame(AVCodecContext *avctx, AVFrame *frame)
{
    static const auto fn = LAZY_RESOLVE(g_codec, avcodec_receive_frame);
    return fn ? fn(avctx, frame) : kNotLoaded;
}

int avcodec_receive_packet(AVCodecContext *avctx, AVPacket *avpkt)
{
    static const auto fn = LAZY_RESOLVE(g_codec, avcodec_receive_packet);
    return fn ? fn(avctx, avpkt) : kNotLoaded;
}

int avcodec_send_frame(AVCodecContext *avctx, const AVFrame *frame)
{
    static const auto fn = LAZY_RESOLVE(g_codec, avcodec_send_frame);
    return fn ? fn(avctx, frame) : kNotLoaded;
}

// This fails before the packet is read, so the caller still owns it either way.
int avcodec_send_packet(AVCodecContext *avctx, const AVPacket *avpkt)
{
    static const auto fn = LAZY_RESOLVE(g_codec, avcodec_send_packet);
    return fn ? fn(avctx, avpkt) : kNotLoaded;
}

// Without the library *ctx is not written. A caller that tests *ctx afterwards sees whatever value
// it held before the call.
int avformat_alloc_output_context2(AVFormatContext **ctx, const AVOutputFormat *oformat, const char *format_name, const char *filename)
{
    static const auto fn = LAZY_RESOLVE(g_format, avformat_alloc_output_context2);
    return fn ? fn(ctx, oformat, format_name, filename) : kNotLoaded;
}

// Without the library *s is not cleared to null.
void avformat_close_input(AVFormatContext **s)
{
    static const auto fn = LAZY_RESOLVE(g_format, avformat_close_input);
    if (fn)
        fn(s);
}

int avformat_find_stream_info(AVFormatContext *ic, AVDictionary **options)
{
    static const auto fn = LAZY_RESOLVE(g_format, avformat_find_stream_info);
    return fn ? fn(ic, options) : kNotLoaded;
}

void avformat_free_context(AVFormatContext *s)
{
    static const auto fn = LAZY_RESOLVE(g_format, avformat_free_context);
    if (fn)
        fn(s);
}

AVStream* avformat_new_stream(AVFormatContext *s, const AVCodec *c)
{
    static const auto fn = LAZY_RESOLVE(g_format, avformat_new_stream);
    return fn ? fn(s, c) : nullptr;
}

// Without the library *ps and options are left exactly as passed. Nothing is opened or freed.
int avformat_open_input(AVFormatContext **ps, const char *url, const AVInputFormat *fmt, AVDictionary **options)
{
    static const auto fn = LAZY_RESOLVE(g_format, avformat_open_input);
    return fn ? fn(ps, url, fmt, options) : kNotLoaded;
}

int avformat_seek_file(AVFormatContext *s, int stream_index, int64_t min_ts, int64_t ts, int64_t max_ts, int flags)
{
    static const auto fn = LAZY_RESOLVE(g_format, avformat_seek_file);
    return fn ? fn(s, stream_index, min_ts, ts, max_ts, flags) : kNotLoaded;
}

int avformat_write_header(AVFormatContext *s, AVDictionary **options)
{
    static const auto fn = LAZY_RESOLVE(g_format, avformat_write_header);
    return fn ? fn(s, options) : kNotLoaded;
}

// Without the library *s is not cleared, and the negative code is returned.
int avio_closep(AVIOContext **s)
{
    static const auto fn = LAZY_RESOLVE(g_format, avio_closep);
    return fn ? fn(s) : kNotLoaded;
}

int avio_open(AVIOContext **s, const char *url, int flags)
{
    static const auto fn = LAZY_RESOLVE(g_format, avio_open);
    return fn ? fn(s, url, flags) : kNotLoaded;
}

// This is resolved through g_resample. Without the library *ps is not written.
int swr_alloc_set_opts2(struct SwrContext **ps, AVChannelLayout *out_ch_layout, enum AVSampleFormat out_sample_fmt, int out_sample_rate, AVChannelLayout *in_ch_layout, enum AVSampleFormat in_sample_fmt, int in_sample_rate, int log_offset, void *log_ctx)
{
    static const auto fn = LAZY_RESOLVE(g_resample, swr_alloc_set_opts2);
    return fn ? fn(ps, out_ch_layout, out_sample_fmt, out_sample_rate, in_ch_layout, in_sample_fmt, in_sample_rate, log_offset, log_ctx) : kNotLoaded;
}

// A negative value takes the place of the number of samples converted per channel.
int swr_convert(struct SwrContext *s, uint8_t **out, int out_count, const uint8_t **in, int in_count)
{
    static const auto fn = LAZY_RESOLVE(g_resample, swr_convert);
    return fn ? fn(s, out, out_count, in, in_count) : kNotLoaded;
}

void swr_free(struct SwrContext **s)
{
    static const auto fn = LAZY_RESOLVE(g_resample, swr_free);
    if (fn)
        fn(s);
}

// A negative value takes the place of the upper bound on output samples. Anything that sizes a
// buffer from it should check for this first.
int swr_get_out_samples(struct SwrContext *s, int in_samples)
{
    static const auto fn = LAZY_RESOLVE(g_resample, swr_get_out_samples);
    return fn ? fn(s, in_samples) : kNotLoaded;
}

// A context that swr_init could not initialise answers kNotLoaded here too, and conversion with it
// does not start.
int swr_init(struct SwrContext *s)
{
    static const auto fn = LAZY_RESOLVE(g_resample, swr_init);
    return fn ? fn(s) : kNotLoaded;
}

} // extern "C"

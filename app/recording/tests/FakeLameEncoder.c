/* A stand-in for libmp3lame with the entry points the recording uses. It
 * "encodes" every 1152 frames as one silent MPEG-1 Layer III frame (128
 * kbit/s, 44.1 kHz, stereo), which decoders play as silence. Built with
 * FAKE_LAME_FAILS, every encode call fails. */
#include <stdlib.h>
#include <string.h>

typedef struct
{
    int channels;
    int pending; /* frames not yet given out as an MP3 frame */
} fake_lame;

/* What the tests read back: encode calls and the frames of the last one. */
int fake_lame_encode_calls = 0;
int fake_lame_last_frames = 0;

enum
{
    kFrameSamples = 1152,
    kFrameBytes = 417
};

static int put_frames(int count, unsigned char* out, int size)
{
    if (count * kFrameBytes > size)
        return -1;
    for (int i = 0; i < count; ++i)
    {
        unsigned char* frame = out + i * kFrameBytes;
        memset(frame, 0, kFrameBytes);
        frame[0] = 0xFF;
        frame[1] = 0xFB; /* MPEG-1, Layer III, no CRC */
        frame[2] = 0x90; /* 128 kbit/s, 44.1 kHz, no padding */
        frame[3] = 0x00; /* stereo */
    }
    return count * kFrameBytes;
}

void* lame_init(void)
{
    fake_lame* lame = calloc(1, sizeof(fake_lame));
    lame->channels = 2;
    return lame;
}
int lame_set_in_samplerate(void* l, int v)
{
    (void)l;
    (void)v;
    return 0;
}
int lame_set_num_channels(void* l, int v)
{
    ((fake_lame*)l)->channels = v;
    return 0;
}
int lame_set_mode(void* l, int v)
{
    (void)l;
    (void)v;
    return 0;
}
int lame_set_brate(void* l, int v)
{
    (void)l;
    (void)v;
    return 0;
}
int lame_set_error_protection(void* l, int v)
{
    (void)l;
    (void)v;
    return 0;
}
int lame_set_copyright(void* l, int v)
{
    (void)l;
    (void)v;
    return 0;
}
int lame_set_original(void* l, int v)
{
    (void)l;
    (void)v;
    return 0;
}
int lame_set_extension(void* l, int v)
{
    (void)l;
    (void)v;
    return 0;
}
int lame_set_bWriteVbrTag(void* l, int v)
{
    (void)l;
    (void)v;
    return 0;
}
int lame_init_params(void* l)
{
    (void)l;
    return 0;
}
int lame_get_framesize(void* l)
{
    (void)l;
    return kFrameSamples;
}
const char* get_lame_version(void)
{
    return "3.100";
}

int lame_encode_buffer_interleaved(void* l, short* pcm, int frames, unsigned char* out, int size)
{
    (void)pcm;
#ifdef FAKE_LAME_FAILS
    (void)l;
    (void)frames;
    (void)out;
    (void)size;
    return -1;
#else
    fake_lame* lame = l;
    ++fake_lame_encode_calls;
    fake_lame_last_frames = frames;
    lame->pending += frames;
    const int whole = lame->pending / kFrameSamples;
    lame->pending %= kFrameSamples;
    return put_frames(whole, out, size);
#endif
}

int lame_encode_flush(void* l, unsigned char* out, int size)
{
    fake_lame* lame = l;
    const int rest = lame->pending > 0 ? 1 : 0;
    lame->pending = 0;
    return put_frames(rest, out, size);
}

int lame_close(void* l)
{
    free(l);
    return 0;
}

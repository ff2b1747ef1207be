// The forwarders built as on a machine without the libraries: every call must
// fail the way its library reports failures, so that callers show their usual
// message, and never crash.

#include <SDL2/SDL.h>
#include <alsa/asoundlib.h>
#include <archive.h>
#include <curl/curl.h>
#include <fftw3.h>
#include <mpg123.h>
#include <sndfile.h>
extern "C"
{
#include <libavformat/avformat.h>
}

#include <gtest/gtest.h>

#include <string>

namespace MEL_FILE_LOCAL {

namespace
{

bool SaysNotLoaded(const char* text)
{
    return text && std::string(text).find("could not be loaded") != std::string::npos;
}

// The sound output's path: start, open, report why.
TEST(MissingLibrary, SdlStartsNoAudioAndSaysWhy)
{
    EXPECT_LT(SDL_InitSubSystem(SDL_INIT_AUDIO), 0);
    SDL_AudioSpec want{};
    SDL_AudioSpec have{};
    EXPECT_EQ(SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0), 0u);
    EXPECT_TRUE(SaysNotLoaded(SDL_GetError()));
    EXPECT_EQ(SDL_NewAudioStream(AUDIO_S16SYS, 2, 44100, AUDIO_F32SYS, 2, 48000), nullptr);
    EXPECT_EQ(SDL_AudioStreamAvailable(nullptr), 0);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST(MissingLibrary, SoundFileOpensNothing)
{
    SF_INFO info{};
    EXPECT_EQ(sf_open("/tmp/any.wav", SFM_READ, &info), nullptr);
    EXPECT_NE(sf_error(nullptr), SF_ERR_NO_ERROR);
    short frames[4] = {};
    EXPECT_EQ(sf_readf_short(nullptr, frames, 2), 0);
    EXPECT_EQ(sf_writef_short(nullptr, frames, 2), 0);
}

TEST(MissingLibrary, ArchiveReaderIsNullAndErrorHasText)
{
    EXPECT_EQ(archive_read_new(), nullptr);
    EXPECT_EQ(archive_read_open_memory(nullptr, "x", 1), ARCHIVE_FATAL);
    EXPECT_TRUE(SaysNotLoaded(archive_error_string(nullptr)));
}

TEST(MissingLibrary, FftwGivesNoPlan)
{
    double* in = fftw_alloc_real(1024);
    fftw_complex* out = fftw_alloc_complex(513);
    EXPECT_EQ(in, nullptr);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(fftw_plan_dft_r2c_1d(1024, in, out, FFTW_ESTIMATE), nullptr);
    fftw_free(in);
    fftw_free(out);
}

TEST(MissingLibrary, MixerDoesNotOpen)
{
    snd_mixer_t* mixer = nullptr;
    EXPECT_LT(snd_mixer_open(&mixer, 0), 0);
    EXPECT_EQ(mixer, nullptr);
}

// The MP3 decoder's path: a null handle with a code whose text says why.
TEST(MissingLibrary, Mpg123GivesNoHandleAndSaysWhy)
{
    EXPECT_NE(mpg123_init(), MPG123_OK);
    int error = MPG123_OK;
    EXPECT_EQ(mpg123_new(nullptr, &error), nullptr);
    EXPECT_NE(error, MPG123_OK);
    EXPECT_TRUE(SaysNotLoaded(mpg123_plain_strerror(error)));
    const long* rates = nullptr;
    std::size_t count = 99;
    mpg123_rates(&rates, &count);
    EXPECT_EQ(count, 0u);
}

TEST(MissingLibrary, FfmpegAndCurlFail)
{
    AVFormatContext* context = nullptr;
    EXPECT_LT(avformat_open_input(&context, "/tmp/any.wma", nullptr, nullptr), 0);
    EXPECT_EQ(context, nullptr);
    EXPECT_EQ(curl_easy_init(), nullptr);
    EXPECT_EQ(curl_global_init(CURL_GLOBAL_DEFAULT), CURLE_FAILED_INIT);
    EXPECT_TRUE(SaysNotLoaded(curl_easy_strerror(CURLE_FAILED_INIT)));
}

} // namespace

}  // namespace MEL_FILE_LOCAL

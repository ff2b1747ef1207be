#include "EngineChoices.h"

#include "Audorin.h"
#include "Mp3Engine.h"
#include "WaveEngine.h"
#include "WmaEngine.h"

const std::vector<SEngineChoice>& GetEngineChoices()
{
    // WAV comes first: a file the WAV engine takes always plays as WAV. RIFF
    // files it refuses (MPEG audio inside) fall through to the MP3 engine, and
    // only a file neither takes is a WMA file.
    static const std::vector<SEngineChoice> choices = {
        {CAudorin::kFormatWAV, &OpenWithEngine<CWaveEngine>},
        {CAudorin::kFormatMP3, &OpenWithEngine<CMP3Engine>},
        {CAudorin::kFormatWMA,
         [](const wxString& file) -> std::unique_ptr<CAudioEngine> { return CWMAEngine::CreateFromFile(file); }},
    };
    return choices;
}

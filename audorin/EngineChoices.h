#pragma once

// The engines the sound-file facade tries, in order.

#include "AudioEngine.h"

#include <wx/string.h>

#include <memory>
#include <vector>

struct SEngineChoice
{
    // The facade's file format for files this engine plays.
    int fileFormat;
    // An engine that has opened the file, or null when the engine does not take it.
    std::unique_ptr<CAudioEngine> (*open)(const wxString& file);
};

const std::vector<SEngineChoice>& GetEngineChoices();

// Opens a file with a new engine of the given class.
template <class TEngine> std::unique_ptr<CAudioEngine> OpenWithEngine(const wxString& file)
{
    auto engine = std::make_unique<TEngine>();
    if (!engine->Open(file))
        return nullptr;
    return engine;
}

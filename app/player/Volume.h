#pragma once

// The volume of the player's sources (1 CD audio, 2 line input, 10 master,
// 11 wave output) as levels 0..255, on the program's one mixer. The volume
// slider and the volume window use it.

#include "mixer/Mixer.h"

#include <memory>

class CVolume
{
public:
    // Without a mixer given, the machine's mixer is opened.
    explicit CVolume(std::unique_ptr<mixer::IMixer> mixer = nullptr);
    virtual ~CVolume() = default;

    // 0 on success, else the mixer's error; a source the card lacks does
    // not change.
    int SetVolume(int source, int level);
    // *level is 0 first and stays 0 when the source cannot be read.
    int GetVolume(int source, int* level);

private:
    std::unique_ptr<mixer::IMixer> m_pMixer;
};

// The program's one volume object, made on first use; tests put one of their
// own in its place (null: back to the machine's mixer on next use).
CVolume& GetAppVolume();
void SetAppVolume(std::unique_ptr<CVolume> volume);

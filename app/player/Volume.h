#pragma once

// The volume of the player's sources (1 CD audio, 2 line input, 10 master,
// 11 wave output) as levels 0..255, on the program's one mixer, or, in the
// auxiliary mode of the command-line switch M, on the auxiliary devices,
// which know CD audio and line input only. The volume slider and the volume
// window use it.

#include "mixer/AuxDevices.h"
#include "mixer/Mixer.h"

#include <memory>

class CVolume
{
public:
    // Without a mixer given, the machine's mixer is opened; without
    // auxiliary devices, the machine's are opened at their first use.
    explicit CVolume(std::unique_ptr<mixer::IMixer> mixer = nullptr,
                     std::unique_ptr<mixer::IAuxDevices> auxDevices = nullptr);
    virtual ~CVolume() = default;

    // Mixer mode: 0 on success, else the mixer's error; a source the card
    // lacks does not change. Auxiliary mode: the number of devices.
    int SetVolume(int source, int level);
    // Mixer mode: *level is 0 first and stays 0 when the source cannot be
    // read; the result is 0 or the mixer's error. Auxiliary mode: *level and
    // the result are the level (master and wave output read 0).
    int GetVolume(int source, int* level);

    // The switch M: every later call goes to the auxiliary devices.
    void SetAuxMode(bool aux) { m_bAuxMode = aux; }
    bool IsAuxMode() const { return m_bAuxMode; }

private:
    mixer::IAuxDevices& AuxDevices();
    int SetAuxVolume(int source, int level);
    int GetAuxVolume(int source);

    std::unique_ptr<mixer::IMixer> m_pMixer;
    std::unique_ptr<mixer::IAuxDevices> m_pAuxDevices;
    bool m_bAuxMode = false;
};

// The program's one volume object, made on first use; tests put one of their
// own in its place (null: back to the machine's mixer on next use).
CVolume& GetAppVolume();
// Whether the program's volume object exists yet (it opens the mixer).
bool HasAppVolume();
void SetAppVolume(std::unique_ptr<CVolume> volume);

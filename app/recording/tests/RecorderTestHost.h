#pragma once

// A recording job's main view for tests: a disc image in the CD object, a
// plain record and the A-B span, with what the job did to the view kept.

#include "../RecorderHost.h"
#include "CD.h"
#include "DiscImageFixture.h"
#include "TempDir.h"
#include "VirtualCD.h"

#include <wx/utils.h>

#include <vector>

class CRecorderTestHost : public IRecorderHost
{
public:
    // Writes the disc image, lists it as the only drive and opens it.
    bool OpenDisc(const CTempDir& dir, const std::vector<SDiscTrack>& tracks) { return OpenDiscs(dir, {tracks}, 0); }
    // One drive per disc; the player shows the disc of drive playerDrive.
    bool OpenDiscs(const CTempDir& dir, const std::vector<std::vector<SDiscTrack>>& discs, int playerDrive)
    {
        discTracks = discs[static_cast<std::size_t>(playerDrive)];
        wxString devices;
        for (std::size_t i = 0; i < discs.size(); ++i)
        {
            const wxString cue =
                WriteDiscImage(dir.Path(), i ? wxString::Format("disc%zu", i) : wxString("disc"), discs[i]);
            if (cue.empty())
                return false;
            devices += (i ? ":" : "") + cue;
        }
        wxSetEnv("MELVORA_CD_DEVICES", devices);
        if (!disc.Open(playerDrive))
            return false;
        const std::vector<SDiscTrack>& tracks = discTracks;
        // False for a disc with a data track, whose audio tracks still count.
        disc.ReadInformation();
        return disc.GetNumberOfTracks() == static_cast<int>(tracks.size());
    }
    ~CRecorderTestHost() override
    {
        disc.Stop();
        disc.Close();
        wxUnsetEnv("MELVORA_CD_DEVICES");
    }

    wxWindow* GetRecorderWindow() override { return nullptr; }
    CVirtualCD& GetVirtualCD() override { return disc; }
    CCD& GetCurrentCD() override { return record; }
    bool IsCDPresent() override { return cdPresent; }
    bool IsABActive() override { return abActive; }
    long GetPosA() override { return posA; }
    long GetPosB() override { return posB; }
    int GetSignalCaptureCount() override { return signalCount; }
    wxString GetCatalogPath() override { return catalogPath; }
    void StoreCDData() override { ++stored; }
    void ShowCDData() override { ++shown; }
    void StopCD() override
    {
        ++stops;
        disc.Stop();
    }
    void SetRecording(bool on) override { recordingFlags.push_back(on); }

    CVirtualCD disc;
    std::vector<SDiscTrack> discTracks;
    CCD record;
    bool cdPresent = true;
    bool abActive = false;
    long posA = 0;
    long posB = 0;
    int signalCount = 0;
    wxString catalogPath;
    int stored = 0;
    int shown = 0;
    int stops = 0;
    std::vector<bool> recordingFlags;
};

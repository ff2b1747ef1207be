#include "CDAudioEngine.h"

#include "CDDeviceTable.h"

#include "AppServices.h"
#include "Config.h"

#include "cdrom/CdDeviceList.h"
#include "cdrom/CdPlayer.h"

#include <wx/app.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <cstdlib>
#include <map>
#include <stdexcept>

wxDEFINE_EVENT(EVT_MCI_NOTIFY, wxCommandEvent);

namespace
{
wxString DeviceOfNumber(int number)
{
    const std::vector<wxString> devices = cdrom::ListCdDevices();
    if (number < 0 || number >= static_cast<int>(devices.size()))
        return wxString();
    return devices[static_cast<size_t>(number)];
}

bool ResetDriveOnStop()
{
    IAppServices* services = GetAppServices();
    if (!services)
        return false;
    try
    {
        return services->GetConfig().m_ResetCDRomOnStop != 0;
    }
    catch (const std::logic_error&)
    {
        return false;
    }
}

// Windows waiting for a play notification, by ticket. Only the GUI thread
// touches the map; the player thread hands over the ticket alone, so a window
// destroyed meanwhile is simply not told.
std::map<unsigned, wxWeakRef<wxEvtHandler>>& NotifyTargets()
{
    static std::map<unsigned, wxWeakRef<wxEvtHandler>> targets;
    return targets;
}

void Deliver(unsigned ticket, uint32_t deviceID, int code)
{
    auto& targets = NotifyTargets();
    auto found = targets.find(ticket);
    if (found == targets.end())
        return;
    wxEvtHandler* target = found->second.get();
    targets.erase(found);
    if (!target)
        return;
    wxCommandEvent event(EVT_MCI_NOTIFY);
    event.SetInt(code);
    event.SetExtraLong(static_cast<long>(deviceID));
    target->ProcessEvent(event);
}

cdrom::CCdPlayer::NotifyFn NotifyWindow(wxEvtHandler* window, uint32_t deviceID)
{
    if (!window || !wxTheApp)
        return {};
    static unsigned lastTicket = 0;
    const unsigned ticket = ++lastTicket;
    NotifyTargets()[ticket] = window;
    return [ticket, deviceID](cdrom::ECdNotify how)
    {
        if (wxTheApp)
            wxTheApp->CallAfter([ticket, deviceID, how] { Deliver(ticket, deviceID, static_cast<int>(how)); });
    };
}
} // namespace

CCDAudioEngine::CCDAudioEngine() = default;

// The device stays open: its owner closes it before (several engines may
// share it).
// An engine that goes gives its share of the drive back, so the drive closes
// with its last user and a later open reads the device list afresh.
CCDAudioEngine::~CCDAudioEngine()
{
    CCDAudioEngine::Close();
}

std::shared_ptr<cdrom::CCdPlayer> CCDAudioEngine::Player() const
{
    return m_DeviceID ? CCDDeviceTable::Get().Player(m_DeviceID) : nullptr;
}

bool CCDAudioEngine::Open(const wxString& text)
{
    long number = -1;
    if (text.Left(7).CmpNoCase("DEVICE=") == 0)
        number = std::strtol(text.Mid(7).utf8_str(), nullptr, 10);
    const wxString device = DeviceOfNumber(static_cast<int>(number));
    if (device.empty())
        return false;

    m_DeviceNumber = static_cast<int>(number);
    const wxString name = wxString::Format("CD%d", m_DeviceNumber);
    CCDDeviceTable& table = CCDDeviceTable::Get();
    const int index = table.Find(name);
    if (index < 0)
        return false;
    if (table.Entries()[static_cast<size_t>(index)].Name == name)
    {
        m_DeviceID = table.Entries()[static_cast<size_t>(index)].DeviceID;
        table.AddUser(index);
        return true;
    }
    m_DeviceID = table.OpenDevice(index, name, device);
    return m_DeviceID != 0;
}

bool CCDAudioEngine::Close()
{
    if (!m_DeviceID)
        return true;
    CCDDeviceTable& table = CCDDeviceTable::Get();
    const int index = table.FindDevice(m_DeviceID);
    if (index >= 0)
    {
        const SCDDeviceEntry& entry = table.Entries()[static_cast<size_t>(index)];
        // The count drops only once the device is really closed, so a failed
        // close leaves the table telling the truth.
        if (entry.OpenCount <= 1)
        {
            if (!table.CloseDevice(index))
                return false;
        }
        else
        {
            table.RemoveUser(index);
        }
    }
    m_DeviceID = 0;
    return true;
}

bool CCDAudioEngine::Play(long fromMS, long toMS, wxEvtHandler* notify)
{
    if (toMS != 0 && toMS < fromMS)
        std::swap(fromMS, toMS);
    if (auto player = Player())
    {
        player->Play(fromMS > 0 ? static_cast<int32_t>(cdrom::MsToFrames(fromMS)) : 0,
                     toMS > 0 ? static_cast<int32_t>(cdrom::MsToFrames(toMS)) : 0, NotifyWindow(notify, m_DeviceID));
    }
    return true;
}

bool CCDAudioEngine::Pause(bool pause)
{
    auto player = Player();
    if (!player)
        return true;
    if (pause)
        player->Pause();
    else
        player->Play(0, 0, {});
    return true;
}

bool CCDAudioEngine::Stop()
{
    if (auto player = Player())
        player->Stop();
    if (ResetDriveOnStop() && m_DeviceID)
    {
        const int number = m_DeviceNumber;
        Close();
        Open(wxString::Format("DEVICE=%d", number));
    }
    return true;
}

void CCDAudioEngine::ClearInformation()
{
    m_TrackCount = 0;
    m_TotalLength = 0;
    m_TrackLengths.clear();
    m_TrackStarts.clear();
    m_PureData = false;
    m_CDExtra = false;
    m_Identity.clear();
}

bool CCDAudioEngine::ReadInformation()
{
    wxBusyCursor wait;
    // A failed read leaves nothing of the previous disc behind: its identity
    // would otherwise find (and let the user overwrite) that disc's record.
    ClearInformation();
    auto player = Player();
    cdrom::SCdToc toc;
    if (!player || !player->Drive().ReadToc(toc))
        return false;

    m_TrackCount = static_cast<int>(toc.tracks.size());
    m_TotalLength = static_cast<int>(cdrom::FramesToMs(toc.leadoutFrame - toc.tracks.front().startFrame));
    m_PureData = true;
    bool hasDataTrack = false;
    for (const cdrom::SCdTrack& track : toc.tracks)
    {
        m_TrackStarts.push_back(static_cast<uint32_t>(cdrom::FramesToMs(track.startFrame)));
        m_TrackLengths.push_back(static_cast<uint32_t>(cdrom::FramesToMs(track.lengthFrames)));
        if (track.audio)
            m_PureData = false;
        else
            hasDataTrack = true;
    }
    m_TrackStarts.push_back(m_TrackStarts.back() + m_TrackLengths.back());
    m_Identity = cdrom::DiscIdentity(toc);
    // Read only for a disc that has it; otherwise the earlier disc's stays,
    // unused while the flag is clear.
    const wxString extraFolder = player->Drive().FindCdExtraFolder();
    m_CDExtra = !extraFolder.empty();
    if (m_CDExtra)
        m_CDExtraInfo.Read(extraFolder.BeforeLast('/'));
    return !hasDataTrack;
}

uint32_t CCDAudioEngine::GetPlayPositionMS()
{
    auto player = Player();
    return player ? static_cast<uint32_t>(cdrom::FramesToMs(player->Position())) : 0;
}

bool CCDAudioEngine::IsPlaying()
{
    auto player = Player();
    return player && player->IsPlaying();
}

uint32_t CCDAudioEngine::GetTrackLengthMS(int index) const
{
    return index >= 0 && index < m_TrackCount ? m_TrackLengths[static_cast<size_t>(index)] : 0;
}

uint32_t CCDAudioEngine::GetTrackStartPositionMS(int index) const
{
    return index >= 0 && index <= m_TrackCount && index < static_cast<int>(m_TrackStarts.size())
               ? m_TrackStarts[static_cast<size_t>(index)]
               : 0;
}

int CCDAudioEngine::GetTrackFromPosition(uint32_t ms) const
{
    for (int i = 0; i < m_TrackCount; ++i)
    {
        if (m_TrackStarts[static_cast<size_t>(i)] <= ms && ms < m_TrackStarts[static_cast<size_t>(i) + 1])
            return i;
    }
    return -1;
}

bool CCDAudioEngine::OpenTray(bool)
{
    // Both tray moves finish before they return; the wait flag has nothing
    // left to do.
    if (auto player = Player())
    {
        player->Stop();
        player->Drive().OpenTray();
    }
    return true;
}

bool CCDAudioEngine::CloseTray(bool)
{
    if (auto player = Player())
        player->Drive().CloseTray();
    return true;
}

bool CCDAudioEngine::CanEjectTray() const
{
    auto player = Player();
    return player && player->Drive().CanEject();
}

int CCDAudioEngine::IsMediaPresent() const
{
    auto player = Player();
    return player && player->Drive().IsMediaPresent() ? 1 : 0;
}

wxString CCDAudioEngine::GetDeviceName() const
{
    return DeviceOfNumber(m_DeviceNumber);
}

int CCDAudioEngine::GetNumberOfDrives()
{
    return static_cast<int>(cdrom::ListCdDevices().size());
}

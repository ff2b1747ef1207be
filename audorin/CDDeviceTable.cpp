/*
 * Holds the process-wide table of open CD devices: packed entries naming each drive, and a map
 * from each entry's id to its shared player, which OpenDevice fills and CloseDevice stops and
 * erases.
 */
#include "CDDeviceTable.h"

#include <algorithm>

CCDDeviceTable& CCDDeviceTable::Get()
{
    static CCDDeviceTable table;
    return table;
}

int CCDDeviceTable::Find(const wxString& name) const
{
    for (int i = 0; i < kEntries; ++i)
    {
        // Entries are packed, so the first empty one ends the used part and is the free slot.
        if (m_entries[i].Name.empty() || m_entries[i].Name == name)
            return i;
    }
    return -1;
}

int CCDDeviceTable::FindDevice(uint32_t deviceID) const
{
    for (int i = 0; i < kEntries && !m_entries[i].Name.empty(); ++i)
    {
        if (m_entries[i].DeviceID == deviceID)
            return i;
    }
    return -1;
}

uint32_t CCDDeviceTable::OpenDevice(int index, const wxString& name, const wxString& device)
{
    const uint32_t id = ++m_lastID;
    m_players[id] = std::make_shared<cdrom::CCdPlayer>(device);
    m_entries[index] = {name, id, 1};
    return id;
}

bool CCDDeviceTable::CloseDevice(int index)
{
    auto player = m_players.find(m_entries[index].DeviceID);
    if (player != m_players.end())
    {
        player->second->Stop();
        m_players.erase(player);
    }
    // Shifting later entries down keeps used entries gapless; the last slot is then reset.
    std::move(m_entries.begin() + index + 1, m_entries.end(), m_entries.begin() + index);
    m_entries.back() = SCDDeviceEntry();
    return true;
}

std::shared_ptr<cdrom::CCdPlayer> CCDDeviceTable::Player(uint32_t deviceID) const
{
    auto found = m_players.find(deviceID);
    return found != m_players.end() ? found->second : nullptr;
}

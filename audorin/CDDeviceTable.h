#pragma once

// The CD devices open in this process, shared by every CD engine: one entry
// per drive number with the device and the number of engines using it.
// Used entries stand at the front without gaps.

#include "cdrom/CdPlayer.h"

#include <wx/string.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>

struct SCDDeviceEntry
{
    // "CD<n>" for drive number n; empty for a free entry.
    wxString Name;
    uint32_t DeviceID = 0;
    int OpenCount = 0;
};

class CCDDeviceTable
{
public:
    static constexpr int kEntries = 50;

    static CCDDeviceTable& Get();

    const std::array<SCDDeviceEntry, kEntries>& Entries() const { return m_entries; }
    // The first entry named name or, failing that, the first free one; -1
    // when the table is full.
    int Find(const wxString& name) const;
    int FindDevice(uint32_t deviceID) const;

    // Opens the device of a device-list entry into the free entry at index;
    // its id, 0 on failure.
    uint32_t OpenDevice(int index, const wxString& name, const wxString& device);
    // Closes the device of the entry at index and removes the entry.
    bool CloseDevice(int index);
    void AddUser(int index) { ++m_entries[static_cast<size_t>(index)].OpenCount; }
    void RemoveUser(int index) { --m_entries[static_cast<size_t>(index)].OpenCount; }

    std::shared_ptr<cdrom::CCdPlayer> Player(uint32_t deviceID) const;

private:
    std::array<SCDDeviceEntry, kEntries> m_entries;
    std::map<uint32_t, std::shared_ptr<cdrom::CCdPlayer>> m_players;
    uint32_t m_lastID = 0;
};

#pragma once

// The plug-in host: reads the plug-in libraries of a folder, keeps one record
// per visualizer module (index n is the module's place in the list, the
// command 5200 + n), starts and stops the modules, feeds them wave data and
// remembers which were active when the program closed.
//
// Everything but AccessWaveData belongs to the GUI thread.

#include "PlugInInformation.h"
#include "PlugInLibrary.h"
#include "WaveFeed.h"

#include <wx/bitmap.h>
#include <wx/event.h>
#include <wx/string.h>

#include <atomic>
#include <memory>
#include <vector>

class wxItemContainer;
class wxMenu;
class wxWindow;

// One visualizer module as callers see it.
struct SPlugInRecord
{
    wxString strName;
    wxString strLibrary; // file name of its library
    // Switched on; after ReadPlugIns, set for the modules that were active
    // when the program last closed (they do not run until switched on).
    bool bActive = false;
    bool bFullScreen = false;
    bool bHasBitmap = false;
};

class CPlugInManager
{
public:
    // The first command of the plug-ins' menu entries; plug-in n has 5200 + n.
    static constexpr int kFirstCommand = 5200;
    // Where the active modules are remembered between runs.
    static const wxString kDefaultRegistryKey;

    explicit CPlugInManager(const wxString& registryKey = kDefaultRegistryKey);
    // Stops and unloads everything without remembering the active modules.
    ~CPlugInManager();
    CPlugInManager(const CPlugInManager&) = delete;
    CPlugInManager& operator=(const CPlugInManager&) = delete;

    // The host the visualizer feed reaches: the first manager made and still
    // alive, or null.
    static CPlugInManager* GetHost();
    // AccessWaveData of that host, safe against the host going away meanwhile;
    // false when there is none (or it is just being made or destroyed).
    static bool FeedHost(const unsigned char* data, int length);

    // Reads the libraries (*.so) of folder, in name order. Libraries loaded
    // before are closed first; modules that were switched on and are found
    // again stay on (one that had failed is started again). Libraries that cannot be used are skipped with a message
    // naming the file (collected in GetMessages and shown in one box after the
    // scan). False when the folder cannot be read; the lists are empty then.
    bool ReadPlugIns(const wxString& folder);
    // Remembers the active modules, stops them and unloads every library;
    // nothing once they are closed.
    void CloseAllPlugIns();
    // Writes which modules are switched on, for the next start, and leaves
    // them running. Only a host that has read its folder writes: an empty
    // or closed host would forget what the user had switched on.
    void RememberActive() const;

    int GetPlugInCount() const { return static_cast<int>(m_records.size()); }
    // Null for an index out of range.
    const SPlugInRecord* GetPlugIn(int index) const;
    // The module's toolbar image; not Ok() when it has none.
    wxBitmap GetPlugInBitmap(int index) const;

    // Replaces the plug-in entries of menu (the "Plug-ins" popup) with one
    // checkable entry per module, command 5200 + n, after a separator.
    void AddPlugInsToMenu(wxMenu* menu) const;
    // Options page: one entry per library, item data naming it; one entry per
    // module of a library, item data naming the module.
    void FillLibrariesInComboBox(wxItemContainer* combo) const;
    void FillModulesInComboBox(wxItemContainer* combo, void* libraryItemData) const;
    // An empty record (only the size set) for unknown item data.
    SPlugInInformation GetPlugInInformation(void* moduleItemData) const;
    // Shows the module's settings dialog; false when it has none or it failed.
    bool ChangeOptions(void* moduleItemData, wxWindow* parent = nullptr);

    // Whether a running module covers the whole screen.
    bool FullScreenPlugInActive() const;

    bool IsActive(int index) const;
    // Switches module index on or off. The flag follows the request even when
    // the module fails to start (it is then switched off with a message and
    // called no more), so that every "on" is matched by an "off". False for an
    // index out of range or a module that failed.
    bool SetActive(int index, bool active);

    // Any thread, never waits. Hands the data to the running modules: at once
    // on the GUI thread, otherwise through the GUI thread's event queue (only
    // the newest block is kept). False when no module runs.
    bool AccessWaveData(const unsigned char* data, int length);

    // Messages of the last ReadPlugIns and of modules that failed since.
    const std::vector<wxString>& GetMessages() const { return m_messages; }

private:
    struct SModule
    {
        CPlugInLibrary* pLibrary = nullptr;
        const SPlugInModule* pModule = nullptr;
        bool bRunning = false;
        bool bFailed = false;
    };

    void UnloadAll();
    void StopModule(int index);
    // Calls one of a module's functions; a failure or exception switches the
    // module off and reports it.
    template <typename Call> bool CallModule(int index, Call call);
    void ReportFailure(int index);
    void DeliverWaveData(const unsigned char* data, int length);
    void DeliverPendingWaveData();
    std::vector<wxString> ReadRememberedActive() const;
    int ModuleIndexFromItemData(void* itemData) const;
    static wxString ModuleKey(const SPlugInRecord& record);

    wxString m_registryKey;
    std::vector<std::unique_ptr<CPlugInLibrary>> m_libraries;
    std::vector<SPlugInRecord> m_records;
    std::vector<SModule> m_modules; // beside m_records, same index
    std::vector<wxString> m_messages;
    // The folder was read and the modules not closed since.
    bool m_bRead = false;
    std::atomic<int> m_nRunning{0};
    CWaveFeed m_feed;
    std::vector<unsigned char> m_delivered;
    // Delivers wave data queued from other threads; its pending calls go
    // with it when the manager is destroyed.
    wxEvtHandler m_guiQueue;
};

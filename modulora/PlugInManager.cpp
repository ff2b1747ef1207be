/*
 * Implements the plug-in host. ReadPlugIns opens every *.so of a folder through CPlugInLibrary,
 * keeps the usable libraries and builds two lists with the same indices: m_records for callers and
 * m_modules for library, module and running/failed state. Modules are called only through
 * CallModule, which turns a failure or exception into a stopped, failed module and a deferred
 * message box. Wave data from other threads goes through m_feed and m_guiQueue to the GUI thread.
 * A process-wide pointer under a shared mutex lets the static FeedHost reach the registered
 * manager, and active modules are saved to and read from a registry value as library-tab-name
 * lines.
 */
#include "PlugInManager.h"

#include "AppServices.h"
#include "MessageBoxes.h"
#include "ModuloraStrings.h"
#include "registry/Registry.h"

#include <wx/app.h>
#include <wx/ctrlsub.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/thread.h>
#include <wx/tokenzr.h>
#include <wx/window.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <shared_mutex>

const wxString CPlugInManager::kDefaultRegistryKey = "SOFTWARE\\Korvel\\Melvora 2001\\Plug-ins";

namespace
{
const wxString kActiveValue = "Active";

// The manager the visualizer feed reaches. Audio threads only try the lock,
// so a manager being made or destroyed never holds them up.
std::shared_mutex g_hostMutex;
CPlugInManager* g_host = nullptr;

// Used as parent for module starts and settings dialogs: the app's main window if services give
// one, else wx's top window, else null.
wxWindow* PlugInParentWindow()
{
    if (IAppServices* services = GetAppServices())
    {
        if (wxWindow* window = services->GetMainWindow())
            return window;
    }
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

void* ItemData(std::size_t index)
{
    // Index + 1, so null item data, which an entry without data holds, never names an index.
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(index + 1));
}

// -1 for item data that names nothing of a list of count entries.
int IndexFromItemData(void* itemData, std::size_t count)
{
    // 0 and values above count are rejected; with count 3, the values 1..3 give indices 0..2.
    auto value = reinterpret_cast<std::uintptr_t>(itemData);
    if (value < 1 || value > count)
        return -1;
    return static_cast<int>(value - 1);
}

// What wxApp does in its idle time, done now: windows a module destroyed
// (Destroy() only queues them) still run its code.
void DeletePendingWindows()
{
    while (!wxPendingDelete.empty())
    {
        // The entry leaves the list before its object is deleted.
        wxObject* object = wxPendingDelete.GetFirst()->GetData();
        wxPendingDelete.Erase(wxPendingDelete.GetFirst());
        delete object;
    }
}
} // namespace

void CopyInformationText(char* field, std::size_t size, const wxString& text)
{
    if (size == 0)
        return;
    const wxScopedCharBuffer utf8 = text.utf8_str();
    // size - 1 leaves room for the terminator; a 60-byte text in a 50-byte field keeps at most 49
    // bytes.
    std::size_t length = std::min(utf8.length(), size - 1);
    // Back off to the first byte of a character that would be cut.
    if (length < utf8.length())
    {
        // Bytes of the form 10xxxxxx continue a character. If the first dropped byte is one of
        // them, length falls back to that character's lead byte, so the character is dropped
        // whole.
        while (length > 0 && (static_cast<unsigned char>(utf8.data()[length]) & 0xC0) == 0x80)
            --length;
    }
    std::memcpy(field, utf8.data(), length);
    // Zeroes the rest of the field, the terminator included.
    std::memset(field + length, 0, size - length);
}

CPlugInManager::CPlugInManager(const wxString& registryKey) : m_registryKey(registryKey)
{
    // A manager made while another is host is not registered and is not promoted later.
    std::unique_lock lock(g_hostMutex);
    if (!g_host)
        g_host = this;
}

CPlugInManager::~CPlugInManager()
{
    {
        // Unregistering under the exclusive lock waits for any FeedHost in progress, so no feed
        // reaches the modules while they are stopped and freed.
        std::unique_lock lock(g_hostMutex);
        if (g_host == this)
            g_host = nullptr;
    }
    UnloadAll();
}

CPlugInManager* CPlugInManager::GetHost()
{
    // try_to_lock returns null instead of waiting while a manager is being made or destroyed.
    std::shared_lock lock(g_hostMutex, std::try_to_lock);
    return lock.owns_lock() ? g_host : nullptr;
}

bool CPlugInManager::FeedHost(const unsigned char* data, int length)
{
    std::shared_lock lock(g_hostMutex, std::try_to_lock);
    // The shared lock is held across the whole call, so the host cannot be destroyed during it.
    return lock.owns_lock() && g_host && g_host->AccessWaveData(data, length);
}

bool CPlugInManager::ReadPlugIns(const wxString& folder)
{
    using namespace modulora_strings;
    // Switched-on modules stay on, also those that failed (they are tried
    // again): the caller's "on" still waits for its "off".
    std::vector<wxString> keepRunning;
    // The keys are taken before UnloadAll clears the records.
    for (std::size_t i = 0; i < m_records.size(); ++i)
    {
        if (m_records[i].bActive)
            keepRunning.push_back(ModuleKey(m_records[i]));
    }
    // A first read takes the modules that were active when the program closed;
    // a later one keeps what runs now.
    const bool firstRead = m_libraries.empty();
    UnloadAll();
    m_messages.clear();

    wxArrayString files;
    // Only files directly in the folder are listed, hidden ones included.
    const bool readable = wxDir::Exists(folder);
    if (readable)
        wxDir::GetAllFiles(folder, &files, "*.so", wxDIR_FILES | wxDIR_HIDDEN);
    // Name order fixes the module indices and with them the menu commands.
    files.Sort();

    for (const wxString& path : files)
    {
        // Open appends its problems straight to m_messages.
        std::unique_ptr<CPlugInLibrary> library = CPlugInLibrary::Open(path, m_messages);
        if (!library)
            continue;
        bool used = false;
        for (const SPlugInModule& module : library->GetModules())
        {
            // The cap counts modules of all libraries. Once MODULORA_MAX_MODULES are listed, every
            // later module is reported and skipped.
            if (m_records.size() >= MODULORA_MAX_MODULES)
            {
                m_messages.push_back(wxString::Format(get_string(kTooManyModules), MODULORA_MAX_MODULES, module.strName,
                                                      library->GetFileName()));
                continue;
            }
            SPlugInRecord record;
            record.strName = module.strName;
            record.strLibrary = library->GetFileName();
            record.bFullScreen = module.bFullScreen;
            record.bHasBitmap = module.bitmap.IsOk();
            m_records.push_back(record);
            // &module points into the library's module vector, which Open fills once. The library
            // object keeps its address when the unique_ptr moves into m_libraries.
            m_modules.push_back(SModule{library.get(), &module});
            used = true;
        }
        // A library whose modules were all skipped by the cap is closed here as library goes out
        // of scope.
        if (used)
            m_libraries.push_back(std::move(library));
    }

    // On the first read only the flag is set and nothing runs; on a later read SetActive starts
    // each module found again. Switched-on modules that are not found again are dropped.
    const std::vector<wxString> active = firstRead ? ReadRememberedActive() : keepRunning;
    for (std::size_t i = 0; i < m_records.size(); ++i)
    {
        const bool wasActive = std::find(active.begin(), active.end(), ModuleKey(m_records[i])) != active.end();
        if (!wasActive)
            continue;
        if (firstRead)
            m_records[i].bActive = true;
        else
            SetActive(static_cast<int>(i), true);
    }

    // Stays false for a missing folder, so RememberActive then writes nothing.
    m_bRead = readable;
    if (!m_messages.empty())
    {
        wxString list;
        for (const wxString& message : m_messages)
            list += (list.empty() ? "" : "\n") + message;
        WarningResBox(kSkippedList, list);
    }
    return readable;
}

void CPlugInManager::CloseAllPlugIns()
{
    if (!m_bRead)
        return;
    // Must come before UnloadAll, which clears the records it writes.
    RememberActive();
    UnloadAll();
    m_bRead = false;
}

void CPlugInManager::UnloadAll()
{
    // Running modules are stopped while their libraries are still loaded.
    for (std::size_t i = 0; i < m_modules.size(); ++i)
        StopModule(static_cast<int>(i));
    m_records.clear();
    m_modules.clear();
    // Modules close their windows in stop; pending deletions still run code
    // of the library, so they go before it is unloaded.
    DeletePendingWindows();
    // Freeing the libraries closes their handles, so the module lists that point into them are
    // cleared first.
    m_libraries.clear();
    // StopModule has already counted down the modules it stopped; this resets the count to match
    // the emptied lists.
    m_nRunning = 0;
}

const SPlugInRecord* CPlugInManager::GetPlugIn(int index) const
{
    if (index < 0 || index >= GetPlugInCount())
        return nullptr;
    return &m_records[index];
}

wxBitmap CPlugInManager::GetPlugInBitmap(int index) const
{
    if (index < 0 || index >= GetPlugInCount() || !m_modules[index].pModule->bitmap.IsOk())
        return wxBitmap();
    return wxBitmap(m_modules[index].pModule->bitmap);
}

void CPlugInManager::AddPlugInsToMenu(wxMenu* menu) const
{
    if (!menu)
        return;
    // The whole command range is cleared whatever the current count, since an earlier fill may
    // have had more modules.
    for (int id = kFirstCommand; id < kFirstCommand + MODULORA_MAX_MODULES; ++id)
    {
        while (wxMenuItem* item = menu->FindChildItem(id))
            menu->Destroy(item);
    }
    // The separator that came with the entries.
    while (menu->GetMenuItemCount() > 0)
    {
        // Every trailing separator is removed, so repeated fills do not pile up separators.
        wxMenuItem* last = menu->FindItemByPosition(menu->GetMenuItemCount() - 1);
        if (!last->IsSeparator())
            break;
        menu->Destroy(last);
    }
    if (m_records.empty())
        return;
    menu->AppendSeparator();
    for (std::size_t i = 0; i < m_records.size(); ++i)
    {
        wxString text = m_records[i].strName;
        text.Replace("&", "&&"); // a name's '&' is no mnemonic
        // Record i gets command kFirstCommand + i, so record 2 gets 5202.
        wxMenuItem* item = menu->AppendCheckItem(kFirstCommand + static_cast<int>(i), text);
        item->Check(m_records[i].bActive);
    }
}

void CPlugInManager::FillLibrariesInComboBox(wxItemContainer* combo) const
{
    if (!combo)
        return;
    combo->Clear();
    for (std::size_t i = 0; i < m_libraries.size(); ++i)
        combo->Append(m_libraries[i]->GetFileName(), ItemData(i));
}

void CPlugInManager::FillModulesInComboBox(wxItemContainer* combo, void* libraryItemData) const
{
    if (!combo)
        return;
    combo->Clear();
    // Item data that names no library gives -1 and leaves the combo empty.
    const int library = IndexFromItemData(libraryItemData, m_libraries.size());
    if (library < 0)
        return;
    for (std::size_t i = 0; i < m_modules.size(); ++i)
    {
        // Module item data is the index in m_modules, which GetPlugInInformation and ChangeOptions
        // decode back.
        if (m_modules[i].pLibrary == m_libraries[library].get())
            combo->Append(m_records[i].strName, ItemData(i));
    }
}

int CPlugInManager::ModuleIndexFromItemData(void* itemData) const
{
    return IndexFromItemData(itemData, m_modules.size());
}

SPlugInInformation CPlugInManager::GetPlugInInformation(void* moduleItemData) const
{
    SPlugInInformation information;
    const int index = ModuleIndexFromItemData(moduleItemData);
    if (index < 0)
        return information;
    const SPlugInModule& module = *m_modules[index].pModule;
    if (module.bFullScreen)
        information.nFlags |= SPlugInInformation::kFullScreen;
    if (module.pCalls->configure)
        information.nFlags |= SPlugInInformation::kHasSettings;
    // Each text is cut to its fixed field; a 60-byte URL keeps at most 49 bytes in szURL's 50.
    CopyInformationText(information.szVersion, sizeof information.szVersion, module.strVersion);
    CopyInformationText(information.szCopyright, sizeof information.szCopyright, module.strCopyright);
    CopyInformationText(information.szURL, sizeof information.szURL, module.strURL);
    CopyInformationText(information.szComment, sizeof information.szComment, module.strComment);
    return information;
}

bool CPlugInManager::ChangeOptions(void* moduleItemData, wxWindow* parent)
{
    const int index = ModuleIndexFromItemData(moduleItemData);
    // A failed module is never called again.
    if (index < 0 || m_modules[index].bFailed || !m_modules[index].pModule->pCalls->configure)
        return false;
    wxWindow* owner = parent ? parent : PlugInParentWindow();
    // Any result other than MODULORA_OK marks the module failed and stops it if it runs.
    return CallModule(index, [owner](const ModuloraModule& calls) { return calls.configure(owner); });
}

bool CPlugInManager::FullScreenPlugInActive() const
{
    for (std::size_t i = 0; i < m_modules.size(); ++i)
    {
        // Checks bRunning, not bActive, so a module that is switched on but failed or not started
        // does not count.
        if (m_modules[i].bRunning && m_records[i].bFullScreen)
            return true;
    }
    return false;
}

bool CPlugInManager::IsActive(int index) const
{
    const SPlugInRecord* record = GetPlugIn(index);
    return record && record->bActive;
}

bool CPlugInManager::SetActive(int index, bool active)
{
    if (index < 0 || index >= GetPlugInCount())
        return false;
    // The flag is set before the failure checks, so the request is kept even when the module
    // cannot follow it.
    m_records[index].bActive = active;
    SModule& module = m_modules[index];
    if (module.bFailed)
        return false;
    if (!active)
    {
        StopModule(index);
        // The result is false only when stop failed, which CallModule records in bFailed.
        return !module.bFailed;
    }
    // Switching on a running module again calls nothing.
    if (module.bRunning)
        return true;
    wxWindow* parent = PlugInParentWindow();
    if (!CallModule(index, [parent](const ModuloraModule& calls) { return calls.start(parent); }))
        return false;
    // Counted only after a successful start; the failure path of CallModule counts down only
    // running modules, so the count stays exact.
    module.bRunning = true;
    ++m_nRunning;
    return true;
}

void CPlugInManager::StopModule(int index)
{
    SModule& module = m_modules[index];
    if (!module.bRunning)
        return;
    // Marked stopped before the call, so a failing stop does not lead CallModule to call stop
    // again or count down twice.
    module.bRunning = false;
    --m_nRunning;
    CallModule(index, [](const ModuloraModule& calls) { return calls.stop(); });
}

template <typename Call> bool CPlugInManager::CallModule(int index, Call call)
{
    // This default also covers an exception thrown out of the call.
    int result = MODULORA_FAILED;
    try
    {
        result = call(*m_modules[index].pModule->pCalls);
    }
    catch (...)
    {
        result = MODULORA_FAILED;
    }
    if (result == MODULORA_OK)
        return true;
    SModule& module = m_modules[index];
    module.bFailed = true;
    // Give a module that failed while it ran the chance to close its windows.
    if (module.bRunning)
    {
        module.bRunning = false;
        --m_nRunning;
        try
        {
            // An exception from this cleanup call is swallowed, since the module is already marked
            // failed.
            module.pModule->pCalls->stop();
        }
        catch (...)
        {
        }
    }
    ReportFailure(index);
    return false;
}

void CPlugInManager::ReportFailure(int index)
{
    const wxString text = wxString::Format(get_string(modulora_strings::kModuleFailed), m_records[index].strName,
                                           m_records[index].strLibrary);
    // Also kept in m_messages, so GetMessages lists failures that happen while modules run.
    m_messages.push_back(text);
    // Not in the middle of the call that failed (it may be the capture's
    // block handling): the box waits for the event loop.
    m_guiQueue.CallAfter([text] { WarningBox(text); });
}

bool CPlugInManager::AccessWaveData(const unsigned char* data, int length)
{
    // The atomic count lets any thread refuse quickly when nothing runs.
    if (!data || length <= 0 || m_nRunning.load() == 0)
        return false;
    if (wxIsMainThread())
    {
        // On the GUI thread the modules get the caller's buffer directly, without a copy.
        DeliverWaveData(data, length);
        return true;
    }
    // A delivery is queued only when Put returns Pending, so blocks arriving before the GUI thread
    // runs cost one queued call.
    if (m_feed.Put(data, static_cast<std::size_t>(length)) == CWaveFeed::EPut::Pending)
        m_guiQueue.CallAfter([this] { DeliverPendingWaveData(); });
    return true;
}

void CPlugInManager::DeliverPendingWaveData()
{
    // m_delivered is reused as the buffer for each delivery.
    if (m_feed.Take(m_delivered) && !m_delivered.empty())
        DeliverWaveData(m_delivered.data(), static_cast<int>(m_delivered.size()));
}

void CPlugInManager::DeliverWaveData(const unsigned char* data, int length)
{
    // Running modules get the data in index order; one that fails is stopped by CallModule and
    // skipped from then on.
    for (std::size_t i = 0; i < m_modules.size(); ++i)
    {
        if (m_modules[i].bRunning)
            CallModule(static_cast<int>(i),
                       [data, length](const ModuloraModule& calls) { return calls.wave_data(data, length); });
    }
}

wxString CPlugInManager::ModuleKey(const SPlugInRecord& record)
{
    // A module called Bars in libbars.so gets the key "libbars.so\tBars", so equal names in
    // different libraries stay apart.
    return record.strLibrary + "\t" + record.strName;
}

std::vector<wxString> CPlugInManager::ReadRememberedActive() const
{
    std::vector<wxString> keys;
    reg::CRegistryKey key;
    if (!key.Open(m_registryKey))
        return keys;
    std::optional<wxString> value = key.QueryString(kActiveValue);
    if (!value)
        return keys;
    // wxTOKEN_STRTOK skips empty tokens, so the trailing newline that RememberActive writes adds
    // no empty key.
    wxStringTokenizer lines(*value, "\n", wxTOKEN_STRTOK);
    while (lines.HasMoreTokens())
        keys.push_back(lines.GetNextToken());
    return keys;
}

void CPlugInManager::RememberActive() const
{
    if (!m_bRead)
        return;
    wxString value;
    for (const SPlugInRecord& record : m_records)
    {
        // Every key ends with a newline, the last one included; with no active module an empty
        // value is written.
        if (record.bActive)
            value += ModuleKey(record) + "\n";
    }
    reg::CRegistryKey key;
    // Create opens or makes the key; if that fails, nothing is written.
    if (key.Create(m_registryKey))
        key.SetString(kActiveValue, value);
}

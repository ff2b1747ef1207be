/*
 * Loads and stores CConfig through the registry layer, using four tables that pair each stored
 * name with a member pointer, so reading and writing walk the same lists in the same order.
 * ReadRegistry first runs a one-time copy of a predecessor's settings, then reads the plain
 * values, the sound events, the numbered tool subkeys and the two track field lists from
 * m_RegistryKey; WriteRegistry writes the same groups back. Both hold a reg::CWriteBatch for their
 * whole run. The static helpers always work on kProductKey, whatever m_RegistryKey holds.
 */
#include "Config.h"

#include "AppServices.h"
#include "MessageBoxes.h"
#include "registry/Registry.h"
#include "xdg/UserData.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstring>
#include <optional>

// The default and fallback of m_RegistryKey, and the only key that the global helpers open.
const char* const CConfig::kProductKey = "SOFTWARE\\Korvel\\Melvora 2001";

namespace
{

// Keys of the predecessors, copied once into the product key on the first
// start; the first that exists wins.
const char* const kPredecessorKeys[] = {"SOFTWARE\\Korvel\\Melvora 98", "SOFTWARE\\Korvel\\Quillon 97"};

// The host of the update check and the announcements until the user names one.
const char* const kDefaultUpdateServer = "www.korvel.example";
// Used only as the read default of LastAnnouncement.
const char* const kDefaultLastAnnouncement = "19990101";
// String-table id of the sampler text that m_SamplerText takes before its stored value is read.
constexpr unsigned kSamplerTextId = 435;

// The installed services answer when present; otherwise the executable's folder is used, with a
// '/' added when missing, so callers can append a name directly as DefaultPlugInDirectory does.
wxString ProgramDirectory()
{
    if (IAppServices* services = GetAppServices())
        return services->GetProgramDirectory();
    wxString directory = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
    return directory.EndsWith("/") ? directory : directory + "/";
}

// Backups go to the user's data folder of the program, like the default
// catalog: the program's folder belongs to the system.
wxString DefaultBackupDirectory()
{
    return xdg::ProgramDataFolder();
}

wxString DefaultPlugInDirectory()
{
    return ProgramDirectory() + "plug-ins";
}

// The values of the settings object. A value with a read default takes that
// default when absent; any other absent value leaves its member as it was.
struct SIntValue
{
    const char* name;
    int CConfig::*member;
    std::optional<int> readDefault;
    // False for values that are read but never written back, here DisableInterrupts and
    // LightsAnimation.
    bool written = true;
};

struct SColourValue
{
    const char* name;
    CConfig::Colour CConfig::*member;
};

struct SStringValue
{
    const char* name;
    wxString CConfig::*member;
    // Called at every read, even when the value is present, so defaults built from the program
    // folder are computed then; captureless lambdas fill it for fixed texts.
    wxString (*readDefault)() = nullptr;
};

struct SDoubleValue
{
    const char* name;
    double CConfig::*member;
};

// The order here is the order of reading and writing; m_CDDevice is overridden by the command line
// after this table is read.
const SIntValue kIntValues[] = {
    // player
    {"CDDevice", &CConfig::m_CDDevice, std::nullopt},
    {"VirtualCD", &CConfig::m_VirtualCD, std::nullopt},
    {"OnStart", &CConfig::m_OnStart, std::nullopt},
    {"OnNewCD", &CConfig::m_OnNewCD, std::nullopt},
    {"OnExit", &CConfig::m_OnExit, std::nullopt},
    {"AutoRepeat", &CConfig::m_AutoRepeat, std::nullopt},
    {"IntroSeconds", &CConfig::m_IntroSeconds, std::nullopt},
    {"IntroStart", &CConfig::m_IntroStart, std::nullopt},
    {"LAPView", &CConfig::m_LAPView, std::nullopt},
    {"ShowRemainTime", &CConfig::m_ShowRemainTime, std::nullopt},
    {"CDBusyLight", &CConfig::m_CDBusyLight, std::nullopt},
    {"ResetCDRomOnStop", &CConfig::m_ResetCDRomOnStop, std::nullopt},
    {"ShowCDPlayer", &CConfig::m_ShowCDPlayer, 1},
    {"VolumeDevice", &CConfig::m_VolumeDevice, 10},
    {"VolumeFadeWait", &CConfig::m_VolumeFadeWait, std::nullopt},
    {"VolumeFadeSpeed", &CConfig::m_VolumeFadeSpeed, std::nullopt},
    {"EqualizerQuality", &CConfig::m_EqualizerQuality, std::nullopt},
    {"DisableInterrupts", &CConfig::m_DisableInterrupts, std::nullopt, false},
    // display and windows
    {"BackgroundType", &CConfig::m_BackgroundType, std::nullopt},
    {"CDPlayerAlign", &CConfig::m_CDPlayerAlign, std::nullopt},
    {"ShowGrid", &CConfig::m_ShowGrid, std::nullopt},
    {"ShowToolBar", &CConfig::m_ShowToolBar, std::nullopt},
    {"ShowStatusBar", &CConfig::m_ShowStatusBar, std::nullopt},
    {"ShowMenuBar", &CConfig::m_ShowMenuBar, std::nullopt},
    {"AlwaysOnTop", &CConfig::m_AlwaysOnTop, std::nullopt},
    {"SmallCDPlayer", &CConfig::m_SmallCDPlayer, std::nullopt},
    {"ShowSymbol", &CConfig::m_ShowSymbol, std::nullopt},
    {"SymbolInTaskbar", &CConfig::m_SymbolInTaskbar, std::nullopt},
    {"ShowSplashScreen", &CConfig::m_ShowSplashScreen, std::nullopt},
    {"LightsAnimation", &CConfig::m_LightsAnimation, std::nullopt, false},
    // catalog
    {"AutoNewOpen", &CConfig::m_AutoNewOpen, std::nullopt},
    {"AutoShowCover", &CConfig::m_AutoShowCover, std::nullopt},
    {"AutoDateToday", &CConfig::m_AutoDateToday, std::nullopt},
    {"AutoSearch", &CConfig::m_AutoSearch, std::nullopt},
    {"ShowOnlyUsedCodes", &CConfig::m_ShowOnlyUsedCodes, std::nullopt},
    {"NoDupArchiveNumber", &CConfig::m_NoDupArchiveNumber, std::nullopt},
    {"SamplerUseText", &CConfig::m_SamplerUseText, std::nullopt},
    {"MaxShowCDs", &CConfig::m_MaxShowCDs, std::nullopt},
    {"AutoBackup", &CConfig::m_AutoBackup, std::nullopt},
    {"BackgroundSearch", &CConfig::m_BackgroundSearch, std::nullopt},
    // printing
    {"PrintFontSize", &CConfig::m_PrintFontSize, std::nullopt},
    {"PrintJackora", &CConfig::m_PrintJackora, std::nullopt},
    {"PrintJackoraSize", &CConfig::m_PrintJackoraSize, std::nullopt},
    {"PrintJackoraAlign", &CConfig::m_PrintJackoraAlign, std::nullopt},
    {"PrintTextUnderJackora", &CConfig::m_PrintTextUnderJackora, std::nullopt},
    {"MeasureUnit", &CConfig::m_MeasureUnit, std::nullopt},
    // start-up, online services, plug-ins, sound files
    {"AutoPlay", &CConfig::m_AutoPlay, std::nullopt},
    {"AutoCheckNewVersion", &CConfig::m_AutoCheckNewVersion, std::nullopt},
    {"AutoCheckAnnouncement", &CConfig::m_AutoCheckAnnouncement, std::nullopt},
    {"DontSearchDataCDsInCDArchive", &CConfig::m_DontSearchDataCDsInCDArchive, 0},
    {"VirtualCDOutputDevice", &CConfig::m_VirtualCDOutputDevice, 0},
    {"VirtualCDID3Version", &CConfig::m_VirtualCDID3Version, 0},
};

const SColourValue kColourValues[] = {
    {"BackgroundColor", &CConfig::m_BackgroundColor},
    {"DisplayBgColor", &CConfig::m_DisplayBgColor},
    {"DisplayLCDOnColor", &CConfig::m_DisplayLCDOnColor},
    {"DisplayLCDOffColor", &CConfig::m_DisplayLCDOffColor},
    {"DisplayBgCurrentTrackColor", &CConfig::m_DisplayBgCurrentTrackColor},
};

const SStringValue kStringValues[] = {
    {"BackgroundPattern", &CConfig::m_BackgroundPattern},
    {"LastDatabase", &CConfig::m_LastDatabase},
    {"SamplerText", &CConfig::m_SamplerText},
    {"AutoBackupDirectory", &CConfig::m_AutoBackupDirectory, DefaultBackupDirectory},
    {"LastJackoraPath", &CConfig::m_LastJackoraPath},
    {"DefaultJackoraPath", &CConfig::m_DefaultJackoraPath, [] { return wxString(); }},
    {"DefaultRecordPath", &CConfig::m_DefaultRecordPath, [] { return wxString(); }},
    {"PrintFontName", &CConfig::m_PrintFontName},
    {"MelvoraServer", &CConfig::m_UpdateServer, [] { return wxString(kDefaultUpdateServer); }},
    {"LastAnnouncement", &CConfig::m_LastAnnouncement, [] { return wxString(kDefaultLastAnnouncement); }},
    {"PlugInDirectory", &CConfig::m_PlugInDirectory, DefaultPlugInDirectory},
};

const SDoubleValue kDoubleValues[] = {
    {"LeftMargin", &CConfig::m_LeftMargin},
    {"RightMargin", &CConfig::m_RightMargin},
    {"TopMargin", &CConfig::m_TopMargin},
    {"BottomMargin", &CConfig::m_BottomMargin},
};

const char* const kShowFieldsCD = "ShowFieldsCD";
const char* const kShowFieldsVirtualCD = "ShowFieldsVirtualCD";

// Binary values are read only when they have exactly the member's size.
template <typename T> void ReadBinaryInto(const reg::CRegistryKey& key, const wxString& name, T& target)
{
    // A value of any other size, or none, leaves the member as it was; for example SmallWindowPos
    // needs exactly the 16 bytes of its four int32 fields.
    std::optional<reg::Bytes> bytes = key.QueryBinary(name);
    if (bytes && bytes->size() == sizeof(T))
        std::memcpy(&target, bytes->data(), sizeof(T));
}

// Opened afresh by each global helper, so those values stay in the product key even while
// SetRegistryKey points the settings elsewhere.
reg::CRegistryKey CreateProductKey()
{
    reg::CRegistryKey key;
    key.Create(CConfig::kProductKey);
    return key;
}

wxString EventName(int slot)
{
    return wxString::Format("%d", slot);
}

wxString ToolKeyPath(const wxString& registryKey, int number)
{
    // For example, key K and number 2 give "K\Tools\2", the same path that ReadTools opens as
    // subkey "2" of K\Tools.
    return wxString::Format("%s\\Tools\\%d", registryKey, number);
}

} // namespace

// Every other member takes its in-class initializer; reading later overwrites only what the store
// holds or what has a read default.
CConfig::CConfig() : m_RegistryKey(kProductKey), m_PrintFontName("Times New Roman")
{
}

void CConfig::SetRegistryKey(const wxString& key)
{
    m_RegistryKey = key.empty() ? wxString(kProductKey) : key;
}

int CConfig::ReadRegistry(int /*unused*/)
{
    // A first start creates its keys and marks itself done: one write of
    // the settings file for all of it.
    reg::CWriteBatch batch;
    // Runs before m_RegistryKey is read; when it copies a predecessor it leaves m_RegistryKey at
    // kProductKey, whatever key was set before.
    MigrateOnFirstStart();

    reg::CRegistryKey key;
    key.Create(m_RegistryKey);
    reg::CRegistryKey events = key.CreateSubKey("Events");
    ReadValues(key);
    ReadEvents(events);
    ReadTools();
    ReadFieldLists();
    return 1;
}

void CConfig::MigrateOnFirstStart()
{
    // An absent flag reads as 1, so a store without it counts as a first start; the flag is
    // cleared before any copy, so this runs only once even when no predecessor exists.
    if (ReadGlobalRegistryKeyInt("FirstStart", 1) != 1)
        return;
    WriteGlobalRegistryKeyInt("FirstStart", 0);
    for (const char* predecessor : kPredecessorKeys)
    {
        if (!reg::KeyExists(predecessor))
            continue;
        // FirstStart is 0 by now, so this reading migrates nothing further.
        SetRegistryKey(predecessor);
        // Loads the predecessor's values into this object, then points back at the product key and
        // writes them all there.
        ReadRegistry(0);
        SetRegistryKey(wxEmptyString);
        WriteRegistry();
        return;
    }
}

void CConfig::ReadValues(const reg::CRegistryKey& key)
{
    for (const SIntValue& value : kIntValues)
    {
        if (value.readDefault)
            this->*value.member = static_cast<int>(RegQueryInt(key, value.name, *value.readDefault));
        else if (std::optional<std::uint32_t> stored = key.QueryDWord(value.name))
            this->*value.member = static_cast<int>(*stored);
    }
    // The override changes only the object, but the next WriteRegistry stores it as the new
    // CDDevice.
    if (IAppServices* services = GetAppServices(); services && services->GetCommandLineDrive() >= 0)
        m_CDDevice = services->GetCommandLineDrive();

    for (const SColourValue& value : kColourValues)
    {
        if (std::optional<std::uint32_t> stored = key.QueryDWord(value.name))
            this->*value.member = *stored;
    }

    // SamplerText has no read default, so when it is absent it keeps this string-table text.
    m_SamplerText = get_string(kSamplerTextId);
    for (const SStringValue& value : kStringValues)
    {
        if (value.readDefault)
            this->*value.member = RegQueryString(key, value.name, value.readDefault());
        else if (std::optional<wxString> stored = key.QueryString(value.name))
            this->*value.member = *stored;
    }

    for (const SDoubleValue& value : kDoubleValues)
        ReadBinaryInto(key, value.name, this->*value.member);
    ReadBinaryInto(key, "SmallWindowPos", m_SmallWindowPos);
}

void CConfig::ReadEvents(const reg::CRegistryKey& key)
{
    // Only slots 0 to 11 are read; an absent slot becomes empty, and slots 12 to 19 keep whatever
    // they held.
    for (int slot = 0; slot < kUsedEvents; ++slot)
        m_Events[static_cast<std::size_t>(slot)] = key.QueryString(EventName(slot)).value_or(wxString());
}

void CConfig::ReadTools()
{
    reg::CRegistryKey tools;
    tools.Create(m_RegistryKey + "\\Tools");
    // Reading stops at the first missing subkey or empty command, so only tools numbered from 1
    // without a gap count; for subkeys 1, 2 and 4, m_ToolCount is 2. Slots past the stop keep
    // their old contents, except that a slot with an empty command is cleared.
    m_ToolCount = 0;
    for (int number = 1; number <= kMaxTools; ++number)
    {
        reg::CRegistryKey toolKey = tools.OpenSubKey(wxString::Format("%d", number));
        if (!toolKey.IsOpen())
            break;
        STool& tool = m_Tools[static_cast<std::size_t>(number - 1)];
        tool = STool();
        tool.Command = toolKey.QueryString("Command").value_or(wxString());
        if (tool.Command.empty())
            break;
        tool.MenuText = toolKey.QueryString("MenuText").value_or(wxString());
        tool.InitDir = toolKey.QueryString("InitDir").value_or(wxString());
        ++m_ToolCount;
    }
}

void CConfig::ReadFieldLists()
{
    // Track number, artist, title and length: the standard columns of both lists.
    CFieldList standard(CUIntArray{field::kTrackNumber, field::kTrackArtist, field::kTrackTitle, field::kTrackLength});
    for (auto [list, name] :
         {std::pair{&m_ShowFieldsCD, kShowFieldsCD}, std::pair{&m_ShowFieldsVirtualCD, kShowFieldsVirtualCD}})
    {
        list->SetType(CFieldList::kTypeTrackFields);
        list->SetStandardFields(standard);
        list->Load(name);
    }
}

int CConfig::WriteRegistry()
{
    reg::CWriteBatch batch;
    reg::CRegistryKey key;
    key.Create(m_RegistryKey);
    reg::CRegistryKey events = key.CreateSubKey("Events");

    WriteValues(key);
    // Empty slots are written as empty strings; slots 12 to 19 are never written.
    for (int slot = 0; slot < kUsedEvents; ++slot)
        events.SetString(EventName(slot), m_Events[static_cast<std::size_t>(slot)]);
    WriteTools();
    m_ShowFieldsCD.Save(kShowFieldsCD);
    m_ShowFieldsVirtualCD.Save(kShowFieldsVirtualCD);
    return 1;
}

void CConfig::WriteValues(reg::CRegistryKey& key) const
{
    for (const SIntValue& value : kIntValues)
    {
        if (value.written)
            key.SetDWord(value.name, static_cast<std::uint32_t>(this->*value.member));
    }
    for (const SColourValue& value : kColourValues)
        key.SetDWord(value.name, this->*value.member);
    for (const SStringValue& value : kStringValues)
        key.SetString(value.name, this->*value.member);
    for (const SDoubleValue& value : kDoubleValues)
        key.SetBinary(value.name, &(this->*value.member), sizeof(double));
    key.SetBinary("SmallWindowPos", &m_SmallWindowPos, sizeof(m_SmallWindowPos));
}

void CConfig::WriteTools() const
{
    // The clamp keeps indices within m_Tools; a count of 25 writes 20 tools, and a negative count
    // writes none and deletes every numbered subkey.
    int count = std::clamp(m_ToolCount, 0, kMaxTools);
    for (int number = 1; number <= kMaxTools; ++number)
    {
        wxString path = ToolKeyPath(m_RegistryKey, number);
        if (number > count)
        {
            // No tools beyond the count remain.
            reg::DeleteKey(path);
            continue;
        }
        reg::CRegistryKey toolKey;
        toolKey.Create(path);
        const STool& tool = m_Tools[static_cast<std::size_t>(number - 1)];
        toolKey.SetString("Command", tool.Command);
        toolKey.SetString("MenuText", tool.MenuText);
        toolKey.SetString("InitDir", tool.InitDir);
    }
}

int CConfig::ReadGlobalRegistryKeyInt(const wxString& name, int def)
{
    return static_cast<int>(RegQueryInt(CreateProductKey(), name, def));
}

wxString CConfig::ReadGlobalRegistryKeyString(const wxString& name, const wxString& def)
{
    return RegQueryString(CreateProductKey(), name, def);
}

bool CConfig::ReadGlobalRegistryKeyBinary(const wxString& name, const char* def, void* out, int length)
{
    if (!out || length <= 0)
        return false;
    // length is positive here, so the size conversion keeps its value.
    auto size = static_cast<std::size_t>(length);
    auto* bytes = static_cast<char*>(out);
    std::memset(bytes, 0, size);
    // Example: length 8, def "ab" and a stored 3-byte value give that value in bytes 0 to 2 and
    // zeros after; with no stored value the bytes are "ab", its terminator and zeros, and the
    // result is false.
    if (def)
        std::memcpy(bytes, def, std::min(size, std::strlen(def) + 1));
    std::optional<reg::Bytes> stored = CreateProductKey().QueryBinary(name);
    if (!stored)
        return false;
    std::memcpy(bytes, stored->data(), std::min(size, stored->size()));
    return true;
}

void CConfig::WriteGlobalRegistryKeyInt(const wxString& name, int value)
{
    CreateProductKey().SetDWord(name, static_cast<std::uint32_t>(value));
}

void CConfig::WriteGlobalRegistryKeyString(const wxString& name, const wxString& text)
{
    CreateProductKey().SetString(name, text);
}

void CConfig::WriteGlobalRegistryKeyBinary(const wxString& name, const void* data, int length)
{
    // A length of 0 writes an empty value; a negative one writes nothing.
    if (!data || length < 0)
        return;
    CreateProductKey().SetBinary(name, data, static_cast<std::size_t>(length));
}

long CConfig::RegQueryInt(const reg::CRegistryKey& key, const wxString& name, int def)
{
    std::optional<std::uint32_t> stored = key.QueryDWord(name);
    // The cast reverses the unsigned storage of negative values written by the Write helpers.
    return stored ? static_cast<int>(*stored) : def;
}

wxString CConfig::RegQueryString(const reg::CRegistryKey& key, const wxString& name, const wxString& def)
{
    return key.QueryString(name).value_or(def);
}

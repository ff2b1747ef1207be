#pragma once

// The program's persistent per-user settings and their place in the settings
// store (the registry layer): one object, embedded in the application, read
// once at start-up and written back whenever the settings change and at exit.
// Static helpers read and write single named values of the product key, which
// the rest of the program uses for its own small settings.

#include "FieldList.h"

#include <wx/string.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace reg
{
class CRegistryKey;
}

class CConfig
{
public:
    // The product key below the current user's root.
    static const char* const kProductKey;
    static constexpr int kEventSlots = 20;
    static constexpr int kUsedEvents = 12;
    static constexpr int kMaxTools = 20;

    // One user tool of the Extras menu.
    struct STool
    {
        wxString Command;
        wxString MenuText;
        wxString InitDir;
    };

    // A window rectangle stored as four 32-bit integers.
    struct SRect
    {
        std::int32_t left = 0;
        std::int32_t top = 0;
        std::int32_t right = 0;
        std::int32_t bottom = 0;
    };

    // A colour as 0x00BBGGRR.
    using Colour = std::uint32_t;

    CConfig();
    CConfig(const CConfig&) = default;
    CConfig& operator=(const CConfig&) = default;

    // Reads every setting (after a one-time copy of a predecessor's settings
    // on the first start). The argument has no effect. Returns 1.
    int ReadRegistry(int unused = 0);
    // Writes every setting. Returns 1.
    int WriteRegistry();
    // The key that ReadRegistry and WriteRegistry use; empty restores the
    // product key.
    void SetRegistryKey(const wxString& key);

    // Single values in the product key; the key is created when missing.
    static int ReadGlobalRegistryKeyInt(const wxString& name, int def);
    static wxString ReadGlobalRegistryKeyString(const wxString& name, const wxString& def);
    // Fills out with zeros and the bytes of the text def (terminator included,
    // at most length), then reads at most length bytes of the value over them.
    // True when the value was there.
    static bool ReadGlobalRegistryKeyBinary(const wxString& name, const char* def, void* out, int length);
    static void WriteGlobalRegistryKeyInt(const wxString& name, int value);
    static void WriteGlobalRegistryKeyString(const wxString& name, const wxString& text);
    static void WriteGlobalRegistryKeyBinary(const wxString& name, const void* data, int length);

    // A value of an open key, or def when it is absent.
    static long RegQueryInt(const reg::CRegistryKey& key, const wxString& name, int def);
    static wxString RegQueryString(const reg::CRegistryKey& key, const wxString& name, const wxString& def);

    wxString m_UpdateServer;
    wxString m_LastAnnouncement;
    wxString m_RegistryKey;
    int m_DontSearchDataCDsInCDArchive = 0;
    wxString m_PlugInDirectory;
    int m_ResetCDRomOnStop = 1;
    int m_LightsAnimation = 1;
    int m_NoDupArchiveNumber = 1;
    wxString m_SamplerText;
    int m_SamplerUseText = 1;
    int m_AutoPlay = 1;
    int m_ShowRemainTime = 0;
    int m_AutoDateToday = 1;
    wxString m_LastJackoraPath;
    wxString m_DefaultRecordPath;

    int m_CDPlayerAlign = 1;
    int m_PrintJackoraAlign = 0;
    int m_PrintTextUnderJackora = 1;
    int m_PrintJackoraSize = 50;
    int m_PrintJackora = 1;
    int m_PrintFontSize = 10;
    wxString m_PrintFontName;
    int m_LAPView = 0;
    int m_AutoSearch = 1;
    Colour m_DisplayBgCurrentTrackColor = 0x808080;
    wxString m_LastDatabase;

    int m_IntroSeconds = 5;
    int m_IntroStart = 0; // -1: the middle of the track
    int m_CDBusyLight = 1;
    int m_CDDevice = 0;
    int m_VirtualCD = 0;
    int m_ShowGrid = 1;
    int m_ShowToolBar = 1;
    int m_ShowStatusBar = 1;
    int m_ShowMenuBar = 1;
    int m_AlwaysOnTop = 0;
    int m_AutoNewOpen = 0;
    int m_ShowOnlyUsedCodes = 1;
    int m_AutoBackup = 0;
    wxString m_AutoBackupDirectory;
    int m_BackgroundSearch = 0;
    int m_AutoShowCover = 0;
    int m_MeasureUnit = 0;

    double m_LeftMargin = 20.0;
    double m_RightMargin = 20.0;
    double m_TopMargin = 20.0;
    double m_BottomMargin = 20.0;

    // The wave file of sound event n in slot n; slots 0 to 11 are used.
    std::array<wxString, kEventSlots> m_Events;
    std::array<STool, kMaxTools> m_Tools;
    // The number of valid tools from the first.
    int m_ToolCount = 0;

    // Columns of the current CD's and of a virtual CD's track list.
    CFieldList m_ShowFieldsCD;
    CFieldList m_ShowFieldsVirtualCD;

    int m_EqualizerQuality = 0;
    int m_OnNewCD = 0;
    int m_OnExit = 0;
    int m_OnStart = 0;
    int m_AutoRepeat = 0;
    int m_ShowSymbol = 0;
    int m_SymbolInTaskbar = 0;
    int m_ShowSplashScreen = 0;
    int m_MaxShowCDs = 0;
    SRect m_SmallWindowPos;
    int m_SmallCDPlayer = 0;
    Colour m_BackgroundColor = 0xC0C0C0;
    Colour m_DisplayLCDOnColor = 0xFFFF00;
    Colour m_DisplayLCDOffColor = 0x808080;
    Colour m_DisplayBgColor = 0x000000;
    wxString m_BackgroundPattern;
    int m_BackgroundType = 0;
    int m_VolumeFadeWait = 2;
    int m_VolumeFadeSpeed = 5;
    int m_DisableInterrupts = 0;
    int m_AutoCheckNewVersion = 0;
    int m_AutoCheckAnnouncement = 0;
    wxString m_DefaultJackoraPath;
    int m_VirtualCDOutputDevice = 0;
    int m_VirtualCDID3Version = 0;
    int m_ShowCDPlayer = 1;
    int m_VolumeDevice = 0;

private:
    void MigrateOnFirstStart();
    void ReadValues(const reg::CRegistryKey& key);
    void WriteValues(reg::CRegistryKey& key) const;
    void ReadEvents(const reg::CRegistryKey& key);
    void ReadTools();
    void WriteTools() const;
    void ReadFieldLists();
};

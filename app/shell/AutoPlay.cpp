/*
 * Makes the program the desktop's handler for audio CDs and CD tracks by writing a hidden desktop
 * entry and setting it as the default application of both MIME types. Before a type is taken over,
 * its previous default is saved in a global configuration value, and the restore step reads that
 * value back. CheckAutoPlay runs at start-up: it asks the user and then calls the registration,
 * which writes the entry before it sets any default.
 */
#include "shell/AutoPlay.h"

#include "Config.h"
#include "MessageBoxes.h"
#include "ui/CommonCheckDlg.h"
#include "xdg/CatalogFileType.h"
#include "xdg/MimeApps.h"

#include <wx/stdpaths.h>

const wxString CAutoPlay::kTrackType = "x-scheme-handler/cdda";
const wxString CAutoPlay::kCDType = "x-content/audio-cdda";
const wxString CAutoPlay::kPreviousTrackValue = "AutoPlayPreviousTrackPlayer";
const wxString CAutoPlay::kPreviousCDValue = "AutoPlayPreviousCDPlayer";

namespace
{
constexpr int kRegistryError = 448;

// Pairs each MIME type with the global value that keeps its earlier default; the references point
// at the class's static strings.
struct SAssociation
{
    const wxString& mimeType;
    const wxString& previousValue;
};

const SAssociation kAssociations[] = {{CAutoPlay::kTrackType, CAutoPlay::kPreviousTrackValue},
                                      {CAutoPlay::kCDType, CAutoPlay::kPreviousCDValue}};

} // namespace

wxString CAutoPlay::DesktopEntryText(const wxString& programPath)
{
    wxString text;
    // The Exec line runs the quoted program path with /play, then the desktop's %u field for the
    // single URL of the CD or track, then /z.
    text << "[Desktop Entry]\n"
         << "Type=Application\n"
         << "Name=Melvora 2001\n"
         << "Exec=" << xdg::QuoteExecArgument(programPath) << " /play %u /z\n"
         << "MimeType=" << kCDType << ";" << kTrackType << ";\n"
         << "NoDisplay=true\n"
         << "Terminal=false\n";
    return text;
}

bool CAutoPlay::NamesProgram(const wxString& mimeType)
{
    // The entry's file name is searched anywhere in the lower-cased default, so it is also found
    // inside a list that names several applications.
    return xdg::GetDefaultApplication(mimeType).Lower().Contains(kDesktopFileName);
}

void CAutoPlay::CheckAutoPlay(const CConfig& config, wxWindow* parent)
{
    if (!config.m_AutoPlay)
        return;
    // Nothing is asked while both types already point at the program.
    if (NamesProgram(kTrackType) && NamesProgram(kCDType))
        return;
    const int answer = CCommonCheckDlg::RunUnlessSwitchedOff(CCommonCheckDlg::kStandardPlayer,
                                                             "NoStandardPlayerDlg", parent);
    // Any answer other than yes leaves the desktop as it is; error 448 is shown only after a
    // failed registration.
    if (answer == wxID_YES && !RegisterAutoPlay())
        ErrorResBox(parent, kRegistryError);
}

bool CAutoPlay::RegisterAutoPlay()
{
    if (!xdg::WriteApplicationEntry(kDesktopFileName,
                                    DesktopEntryText(wxStandardPaths::Get().GetExecutablePath())))
        return false;
    // The trailing semicolon is the list separator of mimeapps.list values.
    const wxString entry = wxString(kDesktopFileName) + ";";
    for (const SAssociation& association : kAssociations)
    {
        // Keep what the desktop had, so that switching AutoPlay off gives it back.
        if (!NamesProgram(association.mimeType))
            CConfig::WriteGlobalRegistryKeyString(association.previousValue,
                                                  xdg::GetDefaultApplication(association.mimeType));
        if (!xdg::SetDefaultApplication(association.mimeType, entry))
            return false;
    }
    return true;
}

bool CAutoPlay::RestoreStandardCDPlayer()
{
    bool ok = true;
    for (const SAssociation& association : kAssociations)
    {
        // Only a type that still names the program is handed back.
        if (!NamesProgram(association.mimeType))
            continue;
        const wxString previous = CConfig::ReadGlobalRegistryKeyString(association.previousValue, wxString());
        // The call comes before the && so that each type is still tried after an earlier one
        // failed.
        ok = xdg::SetDefaultApplication(association.mimeType, previous) && ok;
    }
    return ok;
}

#include "shell/ImportOldConfig.h"

#include "Config.h"
#include "MessageBoxes.h"
#include "OutsideText.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

namespace
{
// The old program read every key into a buffer of 100 characters.
constexpr size_t kValueLimit = 99;
constexpr int kAskImport = 340;
constexpr int kImported = 341;
constexpr int kNotRenamed = 342;

// The old file as the system's ini reader saw it: sections and keys without
// regard to case, values trimmed, the first of two equal keys wins.
class COldIniFile
{
public:
    explicit COldIniFile(const wxString& path)
    {
        wxFFile file;
        std::string raw;
        if (file.Open(path, "rb"))
        {
            char buffer[4096];
            size_t got = 0;
            while ((got = file.Read(buffer, sizeof buffer)) > 0)
                raw.append(buffer, got);
        }
        wxString section;
        for (wxString line : wxSplit(DecodeOutsideText(raw), '\n', 0))
        {
            line.Trim().Trim(false);
            if (line.StartsWith("[") && line.Contains("]"))
                section = line.Mid(1).BeforeFirst(']').Lower();
            else if (line.Contains("=") && !line.StartsWith(";"))
            {
                const wxString key = section + "\n" + wxString(line.BeforeFirst('=')).Trim().Lower();
                m_values.emplace(key, wxString(line.AfterFirst('=')).Trim(false));
            }
        }
    }

    wxString Text(const wxString& section, const wxString& key) const
    {
        const auto found = m_values.find(section.Lower() + "\n" + key.Lower());
        return found == m_values.end() ? wxString() : found->second.Left(kValueLimit);
    }

    // The decimal value of the text's leading digits, 0 when there are none.
    int Number(const wxString& section, const wxString& key) const
    {
        const std::string digits = Text(section, key).utf8_string();
        return static_cast<int>(std::clamp(std::strtol(digits.c_str(), nullptr, 10), -2147483647L, 2147483647L));
    }

private:
    std::map<wxString, wxString> m_values;
};
} // namespace

void CImportOldConfig::ReadOldConfiguration(const wxString& path, CConfig& config)
{
    const COldIniFile ini(path);
    config.m_IntroStart = ini.Number("quillon", "StartIntro") / 1000;
    config.m_IntroSeconds = ini.Number("quillon", "IntroSeconds");
    config.m_OnNewCD = ini.Number("quillon", "OnNewCD");
    config.m_OnExit = ini.Number("quillon", "OnExit");
    config.m_OnStart = ini.Number("quillon", "OnStart");

    // The settings hold 20 tools; further ones in the file are left out.
    const int count = std::clamp(ini.Number("Tools", "Count"), 0, CConfig::kMaxTools);
    config.m_ToolCount = count;
    for (int i = 0; i < CConfig::kMaxTools; ++i)
    {
        CConfig::STool& tool = config.m_Tools[static_cast<size_t>(i)];
        tool = CConfig::STool();
        if (i < count)
        {
            tool.MenuText = ini.Text("Tools", wxString::Format("MenuText%d", i + 1));
            tool.Command = ini.Text("Tools", wxString::Format("Command%d", i + 1));
        }
    }

    config.m_LeftMargin = ini.Number("Print", "LeftMargin") / 100.0;
    config.m_RightMargin = ini.Number("Print", "RightMargin") / 100.0;
    config.m_TopMargin = ini.Number("Print", "TopMargin") / 100.0;
    config.m_BottomMargin = ini.Number("Print", "BottomMargin") / 100.0;
    config.m_MeasureUnit = ini.Number("Print", "MeasureUnit");
}

void CImportOldConfig::ImportOldConfiguration(const wxString& programDir, CConfig& config)
{
    const wxString path = programDir + kFileName;
    if (!wxFileName::FileExists(path))
        return;
    if (MessageResBox(kAskImport, wxYES_NO | wxICON_QUESTION) != wxID_YES)
        return;
    ReadOldConfiguration(path, config);
    // A rename that would replace an earlier "quillon.in0" fails, as it did;
    // the message below says so, without wx's own beside it.
    bool renamed = false;
    {
        wxLogNull quiet;
        renamed = wxRenameFile(path, programDir + kDoneName, false);
    }
    if (renamed)
        MessageResBox(kImported, wxOK | wxICON_INFORMATION);
    else
        ErrorResBox(nullptr, kNotRenamed);
}

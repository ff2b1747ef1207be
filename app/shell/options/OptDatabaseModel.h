#pragma once

// The values of the catalog options page and its enable rules, without a window.

#include <wx/arrstr.h>
#include <wx/string.h>

class CConfig;

class COptDatabaseModel
{
public:
    void Load(const CConfig& config);
    void Store(CConfig& config) const;

    // The entries of the "most CDs shown" box; the first means no limit.
    static wxArrayString MaxShowCDsChoices();
    // The box's text for a limit, and the limit of a text (0 for no number).
    static wxString MaxShowCDsText(int maxShowCDs);
    static int MaxShowCDsFromText(const wxString& text);

    bool IsBackupDirectoryEnabled() const { return m_AutoBackup; }
    bool IsSamplerTextEnabled() const { return m_SamplerUseText; }

    wxString m_MaxShowCDs;
    bool m_AutoNewOpen = false;
    bool m_ShowOnlyUsedCodes = false;
    bool m_AutoBackup = false;
    wxString m_AutoBackupDirectory;
    bool m_AutoSearch = false;
    bool m_AutoDateToday = false;
    bool m_NoDupArchiveNumber = false;
    bool m_SamplerUseText = false;
    wxString m_SamplerText;
};

/*
 * Converts between the config's numeric options and the page's values. Integers become bools by
 * comparison with zero, and the number of CDs shown travels as text, where 0 means no limit. Load
 * and Store mirror each other field for field.
 */
#include "shell/options/OptDatabaseModel.h"

#include "Config.h"

#include <climits>

namespace
{
// The text for a limit of 0; it is also the first entry offered in the combo box.
const char* const kUnlimited = "Unbegrenzt";
}

void COptDatabaseModel::Load(const CConfig& config)
{
    m_MaxShowCDs = MaxShowCDsText(config.m_MaxShowCDs);
    m_AutoNewOpen = config.m_AutoNewOpen != 0;
    m_ShowOnlyUsedCodes = config.m_ShowOnlyUsedCodes != 0;
    m_AutoBackup = config.m_AutoBackup != 0;
    m_AutoBackupDirectory = config.m_AutoBackupDirectory;
    m_AutoSearch = config.m_AutoSearch != 0;
    m_AutoDateToday = config.m_AutoDateToday != 0;
    m_NoDupArchiveNumber = config.m_NoDupArchiveNumber != 0;
    m_SamplerUseText = config.m_SamplerUseText != 0;
    m_SamplerText = config.m_SamplerText;
}

void COptDatabaseModel::Store(CConfig& config) const
{
    // Any text that is not a number is stored as 0, that is no limit. For example "Unbegrenzt" or
    // "abc" gives 0, while " 500 " gives 500.
    config.m_MaxShowCDs = MaxShowCDsFromText(m_MaxShowCDs);
    config.m_AutoNewOpen = m_AutoNewOpen;
    config.m_ShowOnlyUsedCodes = m_ShowOnlyUsedCodes;
    config.m_AutoBackup = m_AutoBackup;
    config.m_AutoBackupDirectory = m_AutoBackupDirectory;
    config.m_AutoSearch = m_AutoSearch;
    config.m_AutoDateToday = m_AutoDateToday;
    config.m_NoDupArchiveNumber = m_NoDupArchiveNumber;
    config.m_SamplerUseText = m_SamplerUseText;
    config.m_SamplerText = m_SamplerText;
}

wxArrayString COptDatabaseModel::MaxShowCDsChoices()
{
    wxArrayString choices;
    for (const char* text : {kUnlimited, "100", "200", "500", "1000"})
        choices.push_back(text);
    return choices;
}

wxString COptDatabaseModel::MaxShowCDsText(int maxShowCDs)
{
    // For example 0 gives "Unbegrenzt" and 250 gives "250". The combo shows the latter even though
    // it is not among the choices.
    return maxShowCDs != 0 ? wxString::Format("%d", maxShowCDs) : wxString(kUnlimited);
}

int COptDatabaseModel::MaxShowCDsFromText(const wxString& text)
{
    long value = 0;
    // Surrounding blanks are removed before parsing. The range check keeps the cast from
    // truncating where long is wider than int; for example "3000000000" then yields 0.
    if (!text.Strip(wxString::both).ToLong(&value) || value < INT_MIN || value > INT_MAX)
        return 0;
    return static_cast<int>(value);
}

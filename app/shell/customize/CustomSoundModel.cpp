/*
 * Reads and writes the settings' event sound slots by index. An index out of range gives an empty
 * name on read and is ignored on write.
 */
#include "shell/customize/CustomSoundModel.h"

#include "Config.h"

int CCustomSoundModel::GetEventCount()
{
    return CConfig::kUsedEvents;
}

wxString CCustomSoundModel::GetFile(int event) const
{
    return IsValid(event) ? m_config.m_Events[static_cast<size_t>(event)] : wxString();
}

void CCustomSoundModel::SetFile(int event, const wxString& file)
{
    if (IsValid(event))
        m_config.m_Events[static_cast<size_t>(event)] = file.Left(kMaxFileName);
}

CCustomSoundModel::SStates CCustomSoundModel::States(int selection, const wxString& editText)
{
    SStates states;
    const bool selected = IsValid(selection);
    states.edit = selected;
    states.browse = selected;
    states.stop = selected;
    // Playing needs a non-empty file name as well as a selection.
    states.test = selected && !editText.empty();
    return states;
}

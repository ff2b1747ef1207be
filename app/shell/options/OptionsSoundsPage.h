#pragma once

// The options page "Sounds": output of virtual CDs, the ID3 version written
// and the warning before tags are written.

#include "shell/options/OptionsPage.h"
#include "shell/options/OptionsSoundsModel.h"

class COptionsSoundsPage : public COptionsPage
{
public:
    enum
    {
        kOutput = 1406,
        kID3Version = 1407,
        kDescription = 1111,
        kWarning = 1411,
    };

    COptionsSoundsPage(wxWindow* parent, const SOptionsHost& host);

    bool TransferDataToWindow() override;
    void StoreValues(CConfig& config) override;

    const COptionsSoundsModel& GetModel() const { return m_model; }

private:
    void ShowDescription(int index);

    COptionsSoundsModel m_model;
};

#pragma once

// The options page "Sonstige": splash screen, cover, update checks, equalizer
// quality, the covers' default folder and AutoPlay.

#include "shell/options/OptMiscModel.h"
#include "shell/options/OptionsPage.h"

class COptMisc : public COptionsPage
{
public:
    enum
    {
        kEqualizer = 1326,
        kCoverFolder = 1402,
        kBrowse = 1403,
        kAutoPlay = 1253,
    };

    COptMisc(wxWindow* parent, const SOptionsHost& host);

    void StoreValues(CConfig& config) override;

    const COptMiscModel& GetModel() const { return m_model; }

private:
    void OnBrowse(wxCommandEvent& event);
    void OnAutoPlay(wxCommandEvent& event);

    COptMiscModel m_model;
};

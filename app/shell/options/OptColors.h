/*
 * Declares the appearance page, which keeps its values in a COptColorsModel and lets callers read
 * and change that model.
 */
#pragma once

// The options page "Darstellung": the player's background (colour or
// pattern), the display's colours with a preview, and the player's place.

#include "shell/options/OptColorsModel.h"
#include "shell/options/OptionsPage.h"

class COptColors : public COptionsPage
{
public:
    // These are the window ids of the page's controls; the page finds and binds its controls by
    // them, so each must stay unique on the page.
    enum
    {
        kPlain = 1177,
        kPattern = 1178,
        kColorButton = 1176,
        kPatternButton = 1173,
        kCurrentTrackButton = 1217,
        kLCDOnButton = 1186,
        kLCDOffButton = 1188,
        kDisplayBgButton = 1187,
        kPreview = 1116,
        kAlign = 1230,
    };

    COptColors(wxWindow* parent, const SOptionsHost& host);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    void StoreValues(CConfig& config) override;

    const COptColorsModel& GetModel() const { return m_model; }
    // Changes made through this reference reach the controls only on the next
    // TransferDataToWindow.
    COptColorsModel& GetModel() { return m_model; }

private:
    void UpdateControls();
    void OnBackgroundType(wxCommandEvent& event);
    void OnColorButton(wxCommandEvent& event);
    void OnPatternButton(wxCommandEvent& event);
    void OnPaintPreview(wxPaintEvent& event);
    // Returns the model field that a colour button edits, or nullptr for any other id.
    CConfig::Colour* ColourOfButton(int id);

    COptColorsModel m_model;
    wxWindow* m_pPreview = nullptr;
};

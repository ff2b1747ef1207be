#pragma once

// The options page "Symbol": what the tray tip and the minimised window's
// title show, and whether the small icon stays in the task bar.

#include "shell/options/OptSymbolModel.h"
#include "shell/options/OptionsPage.h"

class COptSymbol : public COptionsPage
{
public:
    enum
    {
        kInTaskbar = 1012,
    };

    COptSymbol(wxWindow* parent, const SOptionsHost& host);

    void StoreValues(CConfig& config) override;

    const COptSymbolModel& GetModel() const { return m_model; }

private:
    COptSymbolModel m_model;
};

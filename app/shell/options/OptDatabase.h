#pragma once

// The options page "Datenbank": how many CDs the catalog shows, automatic
// dialogs, codes, backups, dates, archive numbers and the sampler text.

#include "shell/options/OptDatabaseModel.h"
#include "shell/options/OptionsPage.h"

class wxDirPickerCtrl;

class COptDatabase : public COptionsPage
{
public:
    enum
    {
        kMaxShowCDs = 1096,
        kAutoBackup = 1018,
        kBackupDirectory = 1339,
        kSamplerUseText = 1254,
        kSamplerText = 1255,
        kSamplerLabel = 1256,
    };

    COptDatabase(wxWindow* parent, const SOptionsHost& host);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    void StoreValues(CConfig& config) override;

    const COptDatabaseModel& GetModel() const { return m_model; }

private:
    void UpdateControls();

    COptDatabaseModel m_model;
    wxDirPickerCtrl* m_pDirectory = nullptr;
};

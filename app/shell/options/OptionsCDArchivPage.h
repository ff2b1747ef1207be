#pragma once

// The options page "CD-Archive": the online archives in search order, the
// fields taken over, the proxy, and whether data CDs are searched. The list,
// fields and proxy change in the archive client at once.

#include "shell/options/CDArchiveListModel.h"
#include "shell/options/OptionsPage.h"

#include <memory>

class CGridListCtrl;

class COptionsCDArchivPage : public COptionsPage
{
public:
    enum
    {
        kList = 1316,
        kDown = 1095,
        kUp = 1094,
        kInfo = 110,
        kChange = 1093,
        kDelete = 1003,
        kAdd = 1002,
        kProxy = 109,
        kFields = 1285,
        kNoDataCDs = 1341,
    };

    COptionsCDArchivPage(wxWindow* parent, const SOptionsHost& host);

    void StoreValues(CConfig& config) override;

    // The list shown again, the row selected (-1 none), the buttons updated.
    void FillList(int select = -1);
    int GetSelectedRow() const;

    // The buttons' commands.
    void OnAdd(wxCommandEvent& event);
    void OnChange(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnUp(wxCommandEvent& event);
    void OnDown(wxCommandEvent& event);
    void OnInfo(wxCommandEvent& event);
    void OnProxy(wxCommandEvent& event);
    void OnFields(wxCommandEvent& event);

private:
    void UpdateButtons();

    std::unique_ptr<CCDArchiveListModel> m_pModel;
    CGridListCtrl* m_pList = nullptr;
    bool m_bDontSearchDataCDs = false;
};

#pragma once

// The statistics dialog: one of seventeen questions about the catalog, its
// answer, and for the extremes the catalog window listing the records.

#include "catalog/CatalogStatistics.h"

#include <wx/dialog.h>

#include <functional>

class CDataBase;
class wxChoice;
class wxTextCtrl;

class CStatisticsDlg : public wxDialog
{
public:
    enum
    {
        ID_LIST = 1236,
        ID_RUN = 1237,
        ID_RESULT = 1238,
        ID_PATH = 1239,
        ID_SHOW = 1248
    };

    // Opens the catalog window on a selection; listMode 1 lists tracks, 0 CDs.
    using ShowFunction = std::function<void(const CSelection& selection, int listMode)>;

    // path: the catalog file shown; show: how "Anzeigen" opens the catalog
    // window (without it the button stays off).
    CStatisticsDlg(CDataBase* db, const wxString& path, wxWindow* parent, ShowFunction show = {});

    // Runs the dialog; an "Anzeigen" ends it first and then opens the
    // catalog window, which a modal dialog would keep from taking input.
    int ShowModal() override;

    // The controls' work (also reached by the tests).
    void ChooseStatistic(int index);
    void RunStatistic();
    void ShowRecords();

    wxTextCtrl* GetResult() const { return m_pResult; }
    bool CanShow() const;

private:
    CCatalogStatistics m_Statistics;
    ShowFunction m_Show;
    SStatisticResult m_Last;
    bool m_bShowPending = false;
    wxChoice* m_pList;
    wxTextCtrl* m_pResult;
};

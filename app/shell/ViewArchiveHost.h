#pragma once

// How a main view offers the online-archive actions what they need: its
// disc, its current-CD panel, the options sheet and the link dialog. While
// archive work runs the view's drive polling rests.

#include "exchange/ArchiveHost.h"
#include "exchange/ArchiveWindowUi.h"

class CMelvoraView;

class CViewArchiveHost : public CArchiveWindowUi, public IArchiveHost
{
public:
    explicit CViewArchiveHost(CMelvoraView& view);

    bool RunArchiveWork(const wxString& what, std::function<void()> work) override;
    SArchiveDiscFacts GetDiscFacts() override;
    bool RunArchiveOptions() override;
    void StoreCDData() override;
    void ShowCDData() override;
    void ReportArchiveError(unsigned id, const wxString& text) override;
    void FindCDInCatalog() override;
    void RunLinkDialog(CDataBase& archiveCatalog) override;

private:
    CMelvoraView& m_View;
};

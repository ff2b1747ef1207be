#pragma once

// The catalog's host: answers from the main views of the open documents and
// from the application, when it runs.

#include "catalog/CatalogHost.h"

class CShellCatalogHost : public ICatalogHost
{
public:
    bool IsCDInPlayer(long cdId, const CCD* record) override;
    bool IsInPlayer(const CDataBase* db, const std::function<bool(const CCD&)>& test) override;
    int PlayTrackOfCD(const CCD* cd, int code, int track, int unused) override;
    CCDArchive* GetCDArchive() override;
    void CDChanged(const CDataBase* db, long cdId) override;
    void UploadCD(wxWindow* parent, const CCDArchive& archive, CCD& cd, CDataBase* db) override;
    void PrintCatalogWindow(wxView* mainView, CSelection& filter, wxWindow* window) override;
};

// Installs the one host of the program (again is harmless).
void InstallShellCatalogHost();

#pragma once

// The version check of a freshly opened catalog: current catalogs (801) are
// left alone, the two older formats (601, 701) are upgraded in place after
// the offer of a backup copy, every other version is refused with a message
// and left unchanged. The caller opens the catalog whatever the outcome.

#include <wx/string.h>

class CDataBase;

class CConvertDatabase
{
public:
    // Runs the whole check, and the upgrade where due.
    explicit CConvertDatabase(CDataBase* db);
    virtual ~CConvertDatabase() = default;
    CConvertDatabase(const CConvertDatabase&) = delete;
    CConvertDatabase& operator=(const CConvertDatabase&) = delete;

    // Adds what the current format has beyond the older ones, all in one
    // transaction; the version becomes 801 only when every step succeeded.
    // On failure the catalog is as it was and the database's error text is
    // shown. Returns TRUE on success.
    int UpgradeTo801();

    // "Sicherung von " + file name, in the catalog's folder.
    static wxString BackupName(const wxString& catalogPath);

private:
    // Offers the backup copy; false when the user does not want to go on.
    bool OfferBackup();

    CDataBase* m_pDataBase;
};

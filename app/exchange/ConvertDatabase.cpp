/*
 * Checks the version in the Master table of an opened catalog and upgrades formats 601 and 701 to
 * 801 in place. The constructor does the whole check. A missing Master row, or an unparsable,
 * unknown or newer version, is refused with a message; current and read-only catalogs stay
 * untouched. Otherwise a backup copy is offered before the fixed list of upgrade statements runs
 * in one transaction. The copy goes next to the catalog, or to a file the user picks when that
 * name is taken.
 */
#include "exchange/ConvertDatabase.h"

#include "DataBase.h"
#include "DbStatement.h"
#include "DbTransaction.h"
#include "FileNames.h"
#include "MessageBoxes.h"
#include "Misc.h"
#include "files/OpenFileLock.h"
#include "ui/CatalogFiles.h"

#include <wx/filedlg.h>
#include <wx/filename.h>

#include <cerrno>
#include <cstdio>

namespace
{
// The version the last upgrade statement writes; anything above it is refused as newer.
constexpr int kCurrentVersion = 801;

// The check's own texts.
const wchar_t* const kNoMasterRow =
    L"Master-Tabelle in Melvora-Datenbank nicht vorhanden. Kein gültiger Melvora-Katalog.";
const wchar_t* const kInvalidVersion = L"Ungültige Versionsnummer. Kann Datenbank nicht konvertieren";
const wchar_t* const kNewerVersion =
    L"Diese Datenbank wurde mit einer neueren Version von Melvora erstellt. Eine Konvertierung ist daher nicht möglich";
const wchar_t* const kOfferBackup =
    L"Die aktuelle Datenbank hat ein älteres Format und muss für den Gebrauch in Melvora "
    L"2001 konvertiert werden. Soll eine Sicherheitskopie erstellt werden?";

// Shows a text that is not in the string table, with the main window as parent and the program
// title as caption.
int ShowText(const wxString& text, long style)
{
    using namespace melmisc_detail;
    return ShowBox(MainWindow(), text, AppTitle(), style, kMessageBoxTextLimit);
}

// The steps of the upgrade; fields the older formats lack, filled like the
// current format fills them.
const char* const kUpgradeStatements[] = {
    // Pending online-archive actions.
    "CREATE TABLE Queue (Q_lIDCD INTEGER NOT NULL, Q_lAction INTEGER NOT NULL DEFAULT 0, "
    "Q_sIdentity TEXT NOT NULL DEFAULT '')",
    "CREATE INDEX IndexIDCD ON Queue (Q_lIDCD DESC)",
    // Captions and types of the user fields 3 to 5.
    "ALTER TABLE Master ADD COLUMN szCDbFeld3 TEXT NOT NULL DEFAULT ''",
    "ALTER TABLE Master ADD COLUMN szCDbFeld4 TEXT NOT NULL DEFAULT ''",
    "ALTER TABLE Master ADD COLUMN szCDbFeld5 TEXT NOT NULL DEFAULT ''",
    "ALTER TABLE Master ADD COLUMN szTrackbFeld3 TEXT NOT NULL DEFAULT ''",
    "ALTER TABLE Master ADD COLUMN szTrackbFeld4 TEXT NOT NULL DEFAULT ''",
    "ALTER TABLE Master ADD COLUMN szTrackbFeld5 TEXT NOT NULL DEFAULT ''",
    "ALTER TABLE Master ADD COLUMN cTypCDbFeld1 INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE Master ADD COLUMN cTypCDbFeld2 INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE Master ADD COLUMN cTypCDbFeld3 INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE Master ADD COLUMN cTypCDbFeld4 INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE Master ADD COLUMN cTypCDbFeld5 INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE Master ADD COLUMN cTypTrackbFeld1 INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE Master ADD COLUMN cTypTrackbFeld2 INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE Master ADD COLUMN cTypTrackbFeld3 INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE Master ADD COLUMN cTypTrackbFeld4 INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE Master ADD COLUMN cTypTrackbFeld5 INTEGER NOT NULL DEFAULT 0",
    // User fields 3 to 5 of CDs and tracks.
    "ALTER TABLE CD ADD COLUMN szFeld3 TEXT NOT NULL DEFAULT ''",
    "ALTER TABLE CD ADD COLUMN szFeld4 TEXT NOT NULL DEFAULT ''",
    "ALTER TABLE CD ADD COLUMN szFeld5 TEXT NOT NULL DEFAULT ''",
    "ALTER TABLE Lied ADD COLUMN szFeld3 TEXT NOT NULL DEFAULT ''",
    "ALTER TABLE Lied ADD COLUMN szFeld4 TEXT NOT NULL DEFAULT ''",
    "ALTER TABLE Lied ADD COLUMN szFeld5 TEXT NOT NULL DEFAULT ''",
    // Sort key, group, sex and comment of artists; a nameless artist sorts
    // under a single blank.
    "ALTER TABLE Artist ADD COLUMN sSortKey TEXT NOT NULL DEFAULT '' COLLATE GERMAN",
    "UPDATE Artist SET sSortKey = IFNULL(szArtistName, '')",
    "UPDATE Artist SET sSortKey = ' ' WHERE sSortKey = '' OR sSortKey IS NULL",
    "ALTER TABLE Artist ADD COLUMN nGroup INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE Artist ADD COLUMN nSex INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE Artist ADD COLUMN sComment TEXT NOT NULL DEFAULT ''",
    "UPDATE Artist SET nGroup = 0",
    "UPDATE Artist SET nSex = 0",
    "CREATE INDEX sSortKey ON Artist (sSortKey DESC)",
    "UPDATE Master SET wVersion = 801",
};

// True when the path can be opened for reading; a file that exists but cannot be read counts as
// absent here.
bool FileExists(const wxString& path)
{
    FILE* file = std::fopen(path.fn_str(), "rb");
    if (file)
    {
        std::fclose(file);
        return true;
    }
    return false;
}
} // namespace

wxString CConvertDatabase::BackupName(const wxString& catalogPath)
{
    return GetPathFromFileName(catalogPath) + "Sicherung von " + GetFileNameFromPath(catalogPath);
}

// A null or unopened catalog is left alone without a message.
CConvertDatabase::CConvertDatabase(CDataBase* db) : m_pDataBase(db)
{
    if (!m_pDataBase || !m_pDataBase->IsDataBaseOpened())
        return;
    bool found = false;
    wxString version = m_pDataBase->Abfrage("SELECT wVersion FROM Master", &found);
    if (!found)
    {
        ShowText(kNoMasterRow, wxOK);
        return;
    }
    // A version that is not a number becomes 0, which no branch below accepts; for example "7.1"
    // ends in the invalid-version message.
    long value = 0;
    if (!version.ToLong(&value))
        value = 0;
    if (value == kCurrentVersion)
        return;
    if (value > kCurrentVersion)
    {
        ShowText(kNewerVersion, wxOK);
        return;
    }
    // Only 601 and 701 are known older formats; 750, for example, is below 801 but still refused.
    if (value != 601 && value != 701)
    {
        ShowText(kInvalidVersion, wxOK);
        return;
    }
    // A catalog opened for reading only cannot change; it stays as it is.
    if (m_pDataBase->IsReadOnly())
        return;
    // When OfferBackup returns false the catalog keeps its old format.
    if (OfferBackup())
        UpgradeTo801();
}

bool CConvertDatabase::OfferBackup()
{
    // Declining the copy still lets the upgrade go on.
    if (ShowText(kOfferBackup, wxYES_NO | wxICON_QUESTION) != wxID_YES)
        return true;
    const wxString catalog = m_pDataBase->GetDataBasePath();
    wxString target = BackupName(catalog);
    // The default name is used only when no file of that name can be opened; otherwise the user
    // picks a target, and cancelling that pick skips the copy but not the upgrade.
    if (FileExists(target))
    {
        ShowText(wxString(L"Die Datei ") + target +
                     L" ist leider schon vorhanden. Bitte wählen sie eine andere Datei im darauffolgenden Fenster.",
                 wxOK);
        wxFileDialog dialog(melmisc_detail::MainWindow(), CMisc::DefaultFileDialogTitle(wxFD_SAVE), wxString(),
                            wxString(), "*.mvk", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        if (dialog.ShowModal() != wxID_OK)
            return true; // no copy; the upgrade goes on
        target = GetSaveDialogCatalogPath(dialog);
        if (target.empty())
            return true; // the user keeps that file: no copy
    }
    wxString error;
    // A target in use is reported and not copied over; that case and a failed copy both end in a
    // yes/no box, and only Yes lets the upgrade run.
    if (files::IsInUse(target))
        ErrorResBox(nullptr, 39992, target); // its holder would lose what it writes
    else if (CopyCatalog(m_pDataBase->GetConnection(), target, &error))
        return true;
    return MessageResBox(39995, wxYES_NO | wxICON_QUESTION, target) == wxID_YES;
}

// Runs the statements in order inside one transaction and stops at the first error; the version
// update is the last statement, so any failure leaves the old version in place.
int CConvertDatabase::UpgradeTo801()
{
    CDbConnection& db = m_pDataBase->GetConnection();
    CDbTransaction transaction(db);
    wxString error;
    // If the transaction did not begin, the error is already set and the loop runs no statement.
    if (!transaction.IsActive())
        error = db.ErrorText();
    for (const char* statement : kUpgradeStatements)
    {
        if (!error.empty())
            break;
        if (!db.Exec(statement))
            error = db.ErrorText();
    }
    if (error.empty() && transaction.Commit())
        return 1;
    // A failed commit leaves the error empty, so the connection's text is taken for the message.
    if (error.empty())
        error = db.ErrorText();
    transaction.Rollback();
    MessageResBox(39996, wxOK | wxICON_ERROR, error);
    return 0;
}

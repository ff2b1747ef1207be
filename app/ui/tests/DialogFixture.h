#pragma once

// Dialog tests of the catalog and of its prints: a fresh catalog, the
// program's string table, and modal dialogs answered through wx's testing
// hook.

#include "Config.h"
#include "DataBase.h"
#include "TempDir.h"
#include "ui/tests/AppTestSupport.h"
#include "ui/tests/CatalogFixtures.h"

#include <gtest/gtest.h>

#include <functional>

// Runs a lambda on a modal dialog in place of the user; its result ends the dialog.
template <class T> class CDriveDialog : public wxExpectModalBase<T, CDriveDialog<T>>
{
public:
    explicit CDriveDialog(std::function<int(T*)> drive) : m_drive(std::move(drive)) {}

protected:
    int OnInvoked(T* dialog) const override { return m_drive(dialog); }

private:
    std::function<int(T*)> m_drive;
};

class CCatalogDialogTest : public testing::Test
{
protected:
    CCatalogDialogTest()
    {
        m_app.config = &m_config;
        m_strPath = m_dir.File("Katalog.mvk");
        EXPECT_TRUE(WriteEmptyCatalog(m_strPath));
        EXPECT_TRUE(m_db.Open(m_strPath, 0, 0));
        m_db.ReadAllTables();
    }

    // A CD of an artist, written in SQL; its id.
    long InsertCD(const wxString& artist, const wxString& title, long lengthMs = 0, int tracks = 0, int sampler = 0)
    {
        long artistId = m_db.GetIDFromArtist(artist);
        EXPECT_TRUE(m_db.ExecuteSQL(
            "INSERT INTO CD (IDArtist, szTitel, dwGesamtlaenge, cAnzahlLieder, bCDSampler) VALUES (?, ?, ?, ?, ?)",
            DbValues(artistId, title, lengthMs, tracks, sampler)));
        return static_cast<long>(m_db.GetConnection().LastInsertId());
    }

    void InsertTrack(long cd, long lengthMs, const wxString& artist = "Track Artist")
    {
        long artistId = m_db.GetIDFromArtist(artist);
        EXPECT_TRUE(m_db.ExecuteSQL("INSERT INTO Lied (IDCD, IDArtist, szTitel, dwLaenge) VALUES (?, ?, 'T', ?)",
                                    DbValues(cd, artistId, lengthMs)));
    }

    CShellTestApp m_app;
    CConfig m_config;
    CTempDir m_dir;
    wxString m_strPath;
    CDataBase m_db;
};

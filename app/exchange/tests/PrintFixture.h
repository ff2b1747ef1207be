#pragma once

// A catalog to print: CDs of a few artists with categories, media, codes,
// user fields and tracks, a catalog with a date caption and code texts, the
// program's string table, and the print key of the settings store emptied.

#include "CD.h"
#include "Config.h"
#include "DataBase.h"
#include "Misc.h"
#include "Selection.h"
#include "TempDir.h"
#include "Track.h"
#include "exchange/print/CatalogPrinter.h"
#include "exchange/print/RecordingSurface.h"
#include "registry/Registry.h"
#include "ui/tests/CatalogFixtures.h"
#include "ui/tests/AppTestSupport.h"

#include <gtest/gtest.h>

struct SFixtureCD
{
    SFixtureCD(const wxString& a, const wxString& t, int n = 3, const wxString& c = {}, const wxString& s = {},
               int number = 0, bool isSampler = false, const wxString& remark = {})
        : artist(a), title(t), tracks(n), codes(c), set(s), numberInSet(number), sampler(isSampler), comment(remark)
    {
    }
    wxString artist;
    wxString title;
    int tracks = 3;
    wxString codes;
    wxString set;
    int numberInSet = 0;
    bool sampler = false;
    wxString comment;
};

inline int StartedPagesOf(const CRecordingSurface& surface)
{
    int started = 0;
    for (const auto& page : surface.GetPages())
        started += page.started ? 1 : 0;
    return started;
}

class CPrintTest : public testing::Test
{
protected:
    CPrintTest()
    {
        reg::DeleteKey("SOFTWARE\\Korvel\\Melvora 2001\\Print");
        m_app.config = &m_config;
        m_path = m_dir.File("Druck.mvk");
        EXPECT_TRUE(WriteEmptyCatalog(m_path));
        EXPECT_TRUE(m_db.Open(m_path, 0, 0));
        m_db.ReadAllTables();
        m_db.AddCategory("Rock");
        m_db.AddMedium("Vinyl");
        m_db.m_strDateField = "Kaufdatum";
        m_db.m_strCDFields[0] = "Label";
        m_db.WriteDBProperties();
        m_db.m_Codes[0] = "Favourite";
        m_db.m_Codes[1] = "Borrowed";
        m_db.WriteAllCodes();
        m_db.ReadAllTables();
    }

    long Add(const SFixtureCD& c)
    {
        CCD cd(&m_db);
        cd.GetArtist()->m_szArtistName = c.artist;
        cd.m_szTitel = c.title;
        cd.m_dwGesamtlaenge = 61000L * c.tracks;
        cd.GetCategory()->m_strName = "Rock";
        cd.GetCDSet()->m_szCDSetName = c.set;
        cd.m_wNummerImSet = c.numberInSet;
        cd.m_bCDSampler = c.sampler;
        cd.m_szKennzeichen = c.codes;
        cd.m_szKommentar = c.comment;
        cd.m_szDatum = "19910204";
        cd.m_szFeld[0] = "EMI";
        cd.SetTrackCount(c.tracks);
        for (int i = 0; i < c.tracks; ++i)
        {
            CTrack* track = cd.GetTrack(i);
            track->m_wLiedNummer = i + 1;
            track->m_szTitel = wxString::Format("%s %d", c.title, i + 1);
            track->m_dwLaenge = 61000;
            track->m_wBpm = i == 0 ? 0 : 120;
        }
        EXPECT_TRUE(cd.Write());
        return cd.m_IDCD;
    }

    // Many CDs at once, written in SQL in one transaction.
    void AddMany(int count)
    {
        const long artist = m_db.GetIDFromArtist("Many");
        m_db.BeginTransaction();
        for (int i = 0; i < count; ++i)
            m_db.ExecuteSQL("INSERT INTO CD (IDArtist, szTitel, cAnzahlLieder) VALUES (?, ?, 1)",
                            DbValues(artist, wxString::Format("Album %05d", i)));
        EXPECT_TRUE(m_db.CommitTransaction());
    }

    // The fixture CDs' date as every print shows it: the desktop's format.
    static wxString PrintedDate() { return CMisc::GetLocalDate(wxDateTime(4, wxDateTime::Feb, 1991)); }

    // A whole print-mode run of a print type on a recording.
    void Print(CRecordingSurface& surface, int type, const SPrintInfo* info = nullptr)
    {
        CCatalogPrinter printer(&m_db, "Druck");
        printer.m_pSelection = &m_selection;
        printer.PrintCatalog(surface, info, type, &m_db, false, nullptr);
    }

    CShellTestApp m_app;
    CConfig m_config;
    CTempDir m_dir;
    wxString m_path;
    CDataBase m_db;
    CSelection m_selection;
};

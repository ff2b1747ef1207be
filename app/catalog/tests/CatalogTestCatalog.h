/*
 * Builds a throwaway catalog file in a temporary directory and fills it through the real database
 * classes. The constructor prepares the file, one category, one medium and the name of the first
 * user field, then adds three CDs through Add. m_dir is declared before m_db, so the database is
 * destroyed before its directory.
 */
#pragma once

// A small catalog for the catalog window's tests: three CDs of two artists,
// one in a CD set, one a sampler, with categories, media, dates, user
// fields and tracks, one of them with a recorded file.

#include "CD.h"
#include "DataBase.h"
#include "Track.h"
#include "ui/tests/CatalogFixtures.h"

#include "TempDir.h"

#include <gtest/gtest.h>

class CCatalogTestCatalog
{
public:
    CCatalogTestCatalog()
    {
        m_path = m_dir.File("Sammlung.mvk");
        EXPECT_TRUE(WriteEmptyCatalog(m_path));
        EXPECT_TRUE(m_db.Open(m_path, 0, 0));
        m_db.ReadAllTables();
        m_db.AddCategory("Rock");
        m_db.AddMedium("Vinyl");
        m_db.m_strCDFields[0] = "Label";
        m_db.WriteDBProperties();
        // Read again after the writes so that the CDs below are written against tables that
        // already hold Rock, Vinyl and the Label field.
        m_db.ReadAllTables();
        Add("Queen", "Innuendo", 12, 3000, "Rock", "Vinyl", "", false, "19910204");
        Add("Abba", "Gold", 19, 4500, "", "", "Best of", true, "");
        Add("Abba", "More Gold", 20, 5000, "", "", "Best of", false, "");
    }

    long Add(const wxString& artist, const wxString& title, int tracks, long secondsTotal, const wxString& category,
             const wxString& medium, const wxString& set, bool sampler, const wxString& date)
    {
        CCD cd(&m_db);
        cd.GetArtist()->m_szArtistName = artist;
        cd.m_szTitel = title;
        // Stored in milliseconds, so 3000 seconds become 3000000.
        cd.m_dwGesamtlaenge = secondsTotal * 1000;
        cd.GetCategory()->m_strName = category;
        cd.GetMedium()->m_strName = medium;
        cd.GetCDSet()->m_szCDSetName = set;
        cd.m_bCDSampler = sampler;
        cd.m_szDatum = date;
        cd.m_szKennzeichen = "AB";
        cd.m_szFeld[0] = "EMI";
        cd.SetTrackCount(tracks);
        for (int i = 0; i < tracks; ++i)
        {
            CTrack* track = cd.GetTrack(i);
            track->m_wLiedNummer = i + 1;
            track->m_szTitel = wxString::Format("%s %d", title, i + 1);
            // Each track is one second longer than the one before: 61000, 62000 and 63000 ms for
            // the first three.
            track->m_dwLaenge = 61000 + i * 1000;
            track->m_szKennzeichen = "T";
        }
        EXPECT_TRUE(cd.Write());
        return cd.m_IDCD;
    }

    CTempDir m_dir;
    wxString m_path;
    CDataBase m_db;
};

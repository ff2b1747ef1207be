#pragma once

// A small catalog of four CDs for the search tests:
//   Blue       Anna           Rock     CD    283000 ms  2 tracks  codes AB  20010531  linked
//              Intro (Anna, 83000 ms, 100 BPM, codes A, lyrics, recorded file), Outro (200000 ms)
//   Green_Day  Bernd O'Brien  Pop      CD-R  150000 ms  1 track   codes C   19991231  linked, sampler, lent
//              Song "quoted" (Guest, 150000 ms, 120 BPM, codes BC, comment it's)
//   Red        Anna           Jazz     CD    0 ms       no tracks
//   GreenXDay  Carla          Rock     CD    600000 ms  One, Two, Three (200000 ms, 90 BPM)  codes B  20020101

#include "CD.h"
#include "CDInfo.h"
#include "CatalogFixture.h"
#include "Selection.h"

#include <vector>

class CSearchTest : public CCatalogTest
{
protected:
    void SetUp() override
    {
        CCatalogTest::SetUp();
        m_blue = Add("Anna", "Blue", "Rock", "CD", 283000, "AB", "20010531", "N-1", "100% live", "id-blue",
                     {{"Intro", "", 83000, 100, "A"}, {"Outro", "", 200000, 0, ""}});
        CCD* blue = Load(m_blue);
        blue->GetTrack(0)->m_szLiedtext = "hello world";
        blue->GetTrack(0)->m_szNameRecDatei = "/music/intro.wav";
        blue->GetTrack(0)->m_szFeld[0] = "t1";
        blue->m_szFeld[0] = "x_y";
        ASSERT_TRUE(blue->Write());
        m_green = Add("Bernd O'Brien", "Green_Day", "Pop", "CD-R", 150000, "C", "19991231", "N-2", "50 percent",
                      "id-green", {{"Song \"quoted\"", "Guest", 150000, 120, "BC"}});
        CCD* green = Load(m_green);
        green->GetTrack(0)->m_szKommentar = "it's";
        ASSERT_TRUE(green->Write());
        ASSERT_TRUE(
            m_db.ExecuteSQL("INSERT INTO VerlieheneCDs (IDCD, VerliehenAn) VALUES (?, 'Paul')", DbValues(m_green)));
        m_red = Add("Anna", "Red", "Jazz", "CD", 0, "", "", "", "", "", {});
        m_xday = Add("Carla", "GreenXDay", "Rock", "CD", 600000, "B", "20020101", "", "", "",
                     {{"One", "", 200000, 90, ""}, {"Two", "", 200000, 90, ""}, {"Three", "", 200000, 90, ""}});
    }

    struct STrack
    {
        const char* title;
        const char* artist;
        long length;
        int bpm;
        const char* codes;
    };

    long Add(const wxString& artist, const wxString& title, const wxString& category, const wxString& medium,
             long length, const wxString& codes, const wxString& date, const wxString& archive, const wxString& comment,
             const wxString& identity, const std::vector<STrack>& tracks)
    {
        CCD cd(&m_db);
        cd.GetArtist()->m_szArtistName = artist;
        cd.m_szTitel = title;
        cd.GetCategory()->m_strName = category;
        cd.GetMedium()->m_strName = medium;
        cd.m_dwGesamtlaenge = length;
        cd.m_szKennzeichen = codes;
        cd.m_szDatum = date;
        cd.m_szArchivNummer = archive;
        cd.m_szKommentar = comment;
        cd.SetTrackCount(static_cast<int>(tracks.size()));
        // Tracks keep an artist of their own on samplers only.
        for (const STrack& t : tracks)
            cd.m_bCDSampler = cd.m_bCDSampler || *t.artist;
        for (size_t i = 0; i < tracks.size(); ++i)
        {
            CTrack* t = cd.GetTrack(static_cast<int>(i));
            t->m_szTitel = wxString::FromUTF8(tracks[i].title);
            t->GetArtist()->m_szArtistName = *tracks[i].artist ? wxString::FromUTF8(tracks[i].artist) : artist;
            t->m_dwLaenge = tracks[i].length;
            t->m_wBpm = static_cast<uint16_t>(tracks[i].bpm);
            t->m_szKennzeichen = tracks[i].codes;
        }
        cd.GetIdentity()->m_szIdentity = identity;
        EXPECT_EQ(cd.Add(), 1);
        return cd.m_IDCD;
    }

    CCD* Load(long id)
    {
        m_cd = std::make_unique<CCD>(&m_db);
        EXPECT_TRUE(m_cd->GetRecordFromID(id));
        return m_cd.get();
    }

    // The CD titles (or "CD/track" titles in a track search) a selection finds, in order.
    std::vector<wxString> Found(const CSelection& selection, int mode = FindCDList)
    {
        std::vector<wxString> titles;
        m_db.Select(selection);
        CCDInfo row;
        for (int found = m_db.FindFirst(&row, mode); found > 0; found = m_db.FindNext(&row, 1))
            titles.push_back(mode == FindTracks ? row.m_strTitel + "/" + row.m_Tracks.at(0).m_strTitel
                                                : row.m_strTitel);
        return titles;
    }

    long m_blue = 0, m_green = 0, m_red = 0, m_xday = 0;
    std::unique_ptr<CCD> m_cd;
};

using Titles = std::vector<wxString>;

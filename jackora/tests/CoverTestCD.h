#pragma once

// A CD stored in a fresh catalog and read back, and a layout bound to it the
// way the cover editor binds one (CD, catalog, front texts, spine separator).

#include "CoverLayout.h"
#include "TempDir.h"
#include "meldb/CD.h"
#include "meldb/DataBase.h"

#include <gtest/gtest.h>

struct STestTrack
{
    const char* artist;
    const char* title;
    long lengthMS;
};

class CCoverCatalogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Tests run beside the program, where the empty catalog lies.
        ASSERT_EQ(CDataBase::Create(m_dir.File("covers.mvk"), "template.org"), 1);
        ASSERT_EQ(m_db.Open(m_dir.File("covers.mvk")), 1);
        ASSERT_TRUE(m_db.ReadAllTables());
    }

    // Stores the CD and loads it again as the editor would get it.
    std::unique_ptr<CCD> StoreCD(const wxString& artist, const wxString& title, bool sampler,
                                 const std::vector<STestTrack>& tracks)
    {
        CCD cd(&m_db);
        cd.GetArtist()->m_szArtistName = artist;
        cd.m_szTitel = title;
        cd.m_bCDSampler = sampler;
        cd.SetTrackCount(static_cast<int>(tracks.size()));
        for (size_t i = 0; i < tracks.size(); ++i)
        {
            CTrack* track = cd.GetTrack(static_cast<int>(i));
            track->GetArtist()->m_szArtistName = wxString::FromUTF8(tracks[i].artist);
            track->m_szTitel = wxString::FromUTF8(tracks[i].title);
            track->m_dwLaenge = tracks[i].lengthMS;
            track->m_wLiedNummer = static_cast<int>(i + 1);
        }
        EXPECT_EQ(cd.Add(), 1);
        auto stored = std::make_unique<CCD>(&m_db);
        EXPECT_TRUE(stored->GetRecordFromID(cd.m_IDCD));
        return stored;
    }

    static void Bind(CCoverLayout& layout, CCD& cd, CDataBase& db)
    {
        layout.m_pCD = &cd;
        layout.m_pDataBase = &db;
        layout.m_FrontTitleStyle.m_strText = cd.m_szTitel;
        layout.m_FrontArtistStyle.m_strText = cd.GetArtist()->m_szArtistName;
        layout.m_strSpineSeparator =
            cd.m_szTitel.empty() || cd.GetArtist()->m_szArtistName.empty() ? wxString() : wxString(" - ");
    }

    CTempDir m_dir;
    CDataBase m_db;
};

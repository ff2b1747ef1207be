#pragma once

// A catalog for the export's tests with the values that break naive text
// files: separators, quotes, line breaks, umlauts, empty fields, a CD
// without tracks. Also a reader of the written files that knows the quoting.

#include "CD.h"
#include "DataBase.h"
#include "Track.h"
#include "ui/tests/AppTestSupport.h"
#include "ui/tests/CatalogFixtures.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct SExportTestTrack
{
    const char* title;
    const char* artist;
    long length;
    int bpm;
    const char* codes;
    const char* comment;
    const char* field1;
    const char* field2;
};

class CExportTestCatalog
{
public:
    CExportTestCatalog()
    {
        m_strPath = m_dir.File("Sammlung.mvk");
        EXPECT_TRUE(WriteEmptyCatalog(m_strPath));
        EXPECT_TRUE(m_db.Open(m_strPath, 0, 0));
        m_db.ReadAllTables();
    }

    // Captions for the date and the first two CD and track user fields.
    void SetCaptions()
    {
        m_db.m_strDateField = "Gekauft";
        m_db.m_strCDFields[0] = "Label";
        m_db.m_strCDFields[1] = "Preis";
        m_db.m_strTrackFields[0] = "Studio";
        m_db.m_strTrackFields[1] = "Jahr";
        EXPECT_TRUE(m_db.WriteDBProperties());
    }

    // Three CDs: one full of awkward values, one with three tracks, one without.
    void AddAwkwardCDs()
    {
        m_db.AddCategory("Jazz");
        m_db.AddMedium("Vinyl");
        CCD first(&m_db);
        first.GetArtist()->m_szArtistName = U8("Anna; \"Die Stimme\"");
        first.m_szTitel = "Blue, Green\tand Red";
        first.m_bCDSampler = true; // its tracks keep artists of their own
        first.GetCategory()->m_strName = "Jazz";
        first.GetMedium()->m_strName = "Vinyl";
        first.GetCDSet()->m_szCDSetName = "Box|Set";
        first.m_wNummerImSet = 2;
        first.m_szKennzeichen = "AB";
        first.m_szKommentar = "Zeile 1\r\nZeile 2";
        first.m_szBildDatei = "/covers/blue.jpg";
        first.GetIdentity()->m_szIdentity = "0012ABCD";
        first.m_szDatum = "20010915";
        first.m_szFeld[0] = "EMI;Sony";
        first.m_dwGesamtlaenge = 125000;
        m_ids.push_back(
            Write(first, {{"Intro", "Anna; \"Die Stimme\"", 83000, 120, "X", "Sagt \"Hallo\"", "Studio A", "1999"},
                          {"Ärger über Öl", "Bär & Söhne", 42000, 0, "", "", "", ""}}));
        CCD second(&m_db);
        second.GetArtist()->m_szArtistName = "Bernd";
        second.m_szTitel = "Dreier";
        second.m_dwGesamtlaenge = 3661000;
        m_ids.push_back(Write(second, {{"Eins", "Bernd", 60000, 0, "", "", "", ""},
                                       {"Zwei", "Bernd", 3601000, 0, "", "", "", ""},
                                       {"Drei", "Bernd", 0, 0, "", "", "", ""}}));
        CCD third(&m_db);
        third.GetArtist()->m_szArtistName = U8("Zoë");
        third.m_szTitel = "Ohne Lieder";
        m_ids.push_back(Write(third, {}));
    }

    long Write(CCD& cd, const std::vector<SExportTestTrack>& tracks)
    {
        cd.SetTrackCount(static_cast<int>(tracks.size()));
        for (size_t i = 0; i < tracks.size(); ++i)
        {
            CTrack* track = cd.GetTrack(static_cast<int>(i));
            const SExportTestTrack& t = tracks[i];
            track->m_wLiedNummer = static_cast<int>(i + 1);
            track->m_szTitel = U8(t.title);
            track->GetArtist()->m_szArtistName = U8(t.artist);
            track->m_dwLaenge = t.length;
            track->m_wBpm = static_cast<uint16_t>(t.bpm);
            track->m_szKennzeichen = t.codes;
            track->m_szKommentar = U8(t.comment);
            track->m_szFeld[0] = U8(t.field1);
            track->m_szFeld[1] = U8(t.field2);
        }
        EXPECT_TRUE(cd.Write());
        return cd.m_IDCD;
    }

    static wxString U8(const char* text) { return wxString::FromUTF8(text); }

    CTempDir m_dir;
    wxString m_strPath;
    CDataBase m_db;
    std::vector<long> m_ids;
};

using CExportRows = std::vector<std::vector<wxString>>;

// Reads a written file back: fields end at the field separator, records at
// the record separator; a field that begins with a double quote runs to the
// closing quote, doubled quotes inside standing for one. Fails the test on
// anything else after a closing quote.
inline CExportRows ReadExportFile(const std::string& bytes, const std::string& field, const std::string& record)
{
    CExportRows rows;
    std::vector<wxString> row;
    size_t i = 0;
    const size_t n = bytes.size();
    while (i < n)
    {
        std::string value;
        if (bytes[i] == '"')
        {
            for (++i; i < n; ++i)
            {
                if (bytes[i] != '"')
                    value += bytes[i];
                else if (i + 1 < n && bytes[i + 1] == '"')
                    value += bytes[++i];
                else
                    break;
            }
            ++i; // the closing quote
        }
        else
        {
            size_t end = std::min(bytes.find(field, i), bytes.find(record, i));
            end = std::min(end, n);
            value = bytes.substr(i, end - i);
            i = end;
        }
        row.push_back(wxString::FromUTF8(value));
        if (bytes.compare(i, record.size(), record) == 0)
        {
            rows.push_back(row);
            row.clear();
            i += record.size();
        }
        else if (bytes.compare(i, field.size(), field) == 0)
        {
            i += field.size();
        }
        else
        {
            ADD_FAILURE() << "unexpected text after a value at byte " << i;
            return rows;
        }
    }
    if (!row.empty())
        rows.push_back(row);
    return rows;
}

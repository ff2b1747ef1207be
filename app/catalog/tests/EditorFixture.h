#pragma once

// A small catalog for the editor's tests: made from the template, with two
// categories, a medium, artists and CDs; a fake application with settings
// and the real string table (English). Dialogs are driven through wx's
// testing hook: DriveModal runs the test's steps in place of the user.

#include "CD.h"
#include "Config.h"
#include "DataBase.h"
#include "ExpectMessageBox.h"
#include "FakeAppServices.h"
#include "TempDir.h"
#include "res/StringTable.h"

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/testing.h>

#include <functional>

// Runs the steps on the dialog in place of the user; their result is the
// dialog's. The dialog is initialised first, as showing it would.
template <class T> class DriveModal : public wxExpectModalBase<T, DriveModal<T>>
{
public:
    explicit DriveModal(std::function<int(T*)> steps) : m_steps(std::move(steps)) {}

protected:
    int OnInvoked(T* dialog) const override
    {
        dialog->InitDialog();
        return m_steps(dialog);
    }

private:
    std::function<int(T*)> m_steps;
};

class EditorTest : public testing::Test
{
protected:
    EditorTest()
    {
        m_app.config = &m_config;
        m_app.strings = [](unsigned id) { return CStringTable::Get(id, false); };
    }

    void SetUp() override
    {
        wxString path = m_dir.File("test.mvk");
        wxString templ = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath() + "/template.org";
        ASSERT_EQ(CDataBase::Create(path, templ), 1);
        ASSERT_EQ(m_db.Open(path, 0, 0), 1);
        ASSERT_TRUE(m_db.AddCategory("Rock"));
        ASSERT_TRUE(m_db.AddCategory("Jazz"));
        ASSERT_TRUE(m_db.AddMedium("CD-R"));
        ASSERT_TRUE(m_db.ReadAllTables());
    }

    // A catalog CD with tracks of 3 minutes each; with identity it stands for a disc.
    long AddCD(const wxString& artist, const wxString& title, int tracks, const wxString& identity = {})
    {
        CCD cd(&m_db);
        cd.GetArtist()->m_szArtistName = artist;
        cd.m_szTitel = title;
        cd.SetTrackCount(tracks);
        for (int i = 0; i < tracks; ++i)
        {
            cd.GetTrack(i)->m_szTitel = wxString::Format("%s %d", title, i + 1);
            cd.GetTrack(i)->m_dwLaenge = 180000;
        }
        cd.m_dwGesamtlaenge = 180000L * tracks;
        cd.GetIdentity()->m_szIdentity = identity;
        EXPECT_EQ(cd.Add(), 1);
        return cd.m_IDCD;
    }

    long Count(const wxString& sql) { return m_db.AbfrageInt(sql); }

    CFakeAppServices m_app;
    CConfig m_config;
    CTempDir m_dir;
    CDataBase m_db;
};

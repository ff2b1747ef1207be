#pragma once

// Tests of the whole program window: the main frame over a document
// manager, a catalog file in a folder of the test's own and a disc image in
// the only drive. A test sets what it needs in m_config, calls ShowFrame with
// the disc's tracks, then OpenWithDisc.

#include "Config.h"
#include "DiscImageFixture.h"
#include "PlugInManager.h"
#include "TempDir.h"
#include "player/Player.h"
#include "shell/MainFrame.h"
#include "shell/MelvoraDoc.h"
#include "shell/MelvoraView.h"
#include "ui/TextFieldEditing.h"
#include "ui/tests/AppTestSupport.h"
#include "ui/tests/CatalogFixtures.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/docview.h>
#include <wx/utils.h>

#include <atomic>
#include <functional>
#include <vector>

class CProgramFrameTest : public testing::Test
{
protected:
    CProgramFrameTest()
    {
        m_app.config = &m_config;
        m_config.m_ResetCDRomOnStop = 0;
    }

    ~CProgramFrameTest() override { CloseFrame(); }

    // Puts a disc image of these tracks in the drive and shows the main frame.
    void ShowFrame(const std::vector<SDiscTrack>& tracks)
    {
        wxSetEnv("MELVORA_CD_DEVICES", WriteDiscImage(m_dir.Path(), "disc", tracks));
        m_manager = new wxDocManager;
        new wxDocTemplate(m_manager, "Melvora", "*.mvk", wxString(), "mvk", "Melvora.Document", "Melvora catalog",
                          CLASSINFO(CMelvoraDoc), CLASSINFO(CMelvoraView));
        SMainFrameHost host;
        host.config = &m_config;
        host.plugIns = &m_plugIns;
        host.updateCheckBusy = &m_busy;
        m_frame = new CMainFrame(m_manager, "Melvora 2001", host);
        m_app.mainWindow = m_frame;
        wxTheApp->SetTopWindow(m_frame);
        m_frame->Show();
    }

    // Closes the catalogs and the frame; a derived test whose own clean-up
    // must follow it calls it itself.
    void CloseFrame()
    {
        if (!m_manager)
            return;
        m_manager->CloseDocuments(true);
        m_frame->Destroy();
        wxTheApp->ProcessIdle();
        wxTheApp->SetTopWindow(nullptr);
        delete m_manager;
        m_manager = nullptr;
        m_frame = nullptr;
        wxUnsetEnv("MELVORA_CD_DEVICES");
    }

    wxString CatalogPath() const { return m_dir.File("Musik.mvk"); }

    // Opens a new catalog (filled by fill first, if given) and waits until
    // its view has recognised the disc.
    CMelvoraView* OpenWithDisc(const std::function<void(const wxString& path)>& fill = {})
    {
        const wxString path = CatalogPath();
        EXPECT_TRUE(WriteEmptyCatalog(path));
        if (fill)
            fill(path);
        wxDocument* doc = m_manager->CreateDocument(path, wxDOC_SILENT);
        m_doc = dynamic_cast<CMelvoraDoc*>(doc);
        auto* view = doc ? dynamic_cast<CMelvoraView*>(doc->GetFirstView()) : nullptr;
        WaitFor([&] { return view && view->GetPlayer() && view->GetPlayer()->m_bCDPresent; });
        return view;
    }

    static bool WaitFor(const std::function<bool()>& condition)
    {
        for (int i = 0; i < 10000 && !condition(); ++i)
        {
            wxYield();
            wxMilliSleep(1);
        }
        return condition();
    }

    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        m_frame->GetEventHandler()->ProcessEvent(event);
    }

    CShellTestApp m_app;
    // As the program's application: text fields keep their editing keys and pastes.
    CTextFieldEditing m_textFields{*wxTheApp};
    CConfig m_config;
    CPlugInManager m_plugIns;
    std::atomic<bool> m_busy{false};
    CTempDir m_dir;
    wxDocManager* m_manager = nullptr;
    CMainFrame* m_frame = nullptr;
    CMelvoraDoc* m_doc = nullptr;
};

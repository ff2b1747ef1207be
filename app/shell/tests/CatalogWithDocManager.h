#pragma once

// A test catalog opened by the document manager under a parent frame, as
// the program has it: documents made with CreateDocument get their main
// view. The catalog file is still open in m_catalog; a test adds to it and
// closes it before the manager opens it.

#include "Config.h"
#include "catalog/tests/CatalogTestCatalog.h"
#include "shell/MelvoraDoc.h"
#include "shell/MelvoraView.h"
#include "ui/tests/AppTestSupport.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/docmdi.h>
#include <wx/weakref.h>

#include <memory>

class CatalogWithDocManager : public testing::Test
{
protected:
    CatalogWithDocManager()
    {
        m_app.config = &m_config;
        m_manager = std::make_unique<wxDocManager>();
        new wxDocTemplate(m_manager.get(), "Katalog", "*.mvk", wxString(), "mvk", "Melvora.Document", "View",
                          CLASSINFO(CMelvoraDoc), CLASSINFO(CMelvoraView));
        m_frame = new wxDocMDIParentFrame(m_manager.get(), nullptr, wxID_ANY, "Melvora 2001");
        wxTheApp->SetTopWindow(m_frame);
        m_app.mainWindow = m_frame;
    }

    ~CatalogWithDocManager() override
    {
        m_manager->CloseDocuments(true);
        // A test may have closed the frame itself.
        if (m_frame)
            m_frame->Destroy();
        wxTheApp->SetTopWindow(nullptr);
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }

    CMelvoraDoc* OpenCatalog()
    {
        return dynamic_cast<CMelvoraDoc*>(m_manager->CreateDocument(m_catalog.m_path, wxDOC_SILENT));
    }

    CShellTestApp m_app;
    CConfig m_config;
    CCatalogTestCatalog m_catalog;
    std::unique_ptr<wxDocManager> m_manager;
    wxWeakRef<wxDocMDIParentFrame> m_frame;
};

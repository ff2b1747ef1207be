#include "PrintFixture.h"

#include "exchange/print/PrintCommands.h"
#include "exchange/print/PrintDlg.h"
#include "ViewPrintHost.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>

namespace MEL_FILE_LOCAL {

namespace
{
// The print dialog of the preview's Options: a filter that finds nothing, OK.
class CFilterFindingNothing : public wxExpectModalBase<CPrintDlg, CFilterFindingNothing>
{
public:
    explicit CFilterFindingNothing(CSelection* selection) : m_selection(selection) {}

protected:
    int OnInvoked(CPrintDlg*) const override
    {
        m_selection->m_strArtist = "Nobody of that name";
        return wxID_OK;
    }

private:
    CSelection* m_selection;
};

// A message box, and the window that owns it.
class CBoxOwner : public wxExpectModal<wxMessageDialog>
{
public:
    explicit CBoxOwner(wxWindow** owner) : wxExpectModal<wxMessageDialog>(wxID_OK), m_owner(owner) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        *m_owner = dialog->GetParent();
        return wxExpectModal<wxMessageDialog>::OnInvoked(dialog);
    }

private:
    wxWindow** m_owner;
};

class PrintCommands : public CPrintTest
{
protected:
    PrintCommands()
    {
        m_app.mainWindow = m_main;
        Add({"Queen", "Innuendo"});
    }
    ~PrintCommands() override
    {
        if (wxFrame* preview = m_host.GetPrintCommands().GetPreviewFrame())
            preview->Close(true);
        m_main->Destroy();
        wxTheApp->ProcessPendingEvents();
    }

    wxFrame* m_main = new wxFrame(nullptr, wxID_ANY, "main");
    wxPanel* m_view = new wxPanel(m_main);
    CViewPrintHost m_host{m_db, m_view};
};
} // namespace

// The preview belongs to the top-level window around the view, and the
// message of a later Options round that finds nothing belongs to the
// preview the user acts in, which stays.
TEST_F(PrintCommands, PreviewAndItsMessagesBelongToTheWindowTheUserActsIn)
{
    m_host.GetPrintCommands().StartPrintPreview();
    wxFrame* preview = m_host.GetPrintCommands().GetPreviewFrame();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->GetParent(), m_main);

    auto* options = wxDynamicCast(preview->FindWindow(CPrintPreviewControlBar::kOptionsId), wxButton);
    ASSERT_TRUE(options);
    wxCommandEvent click(wxEVT_BUTTON, CPrintPreviewControlBar::kOptionsId);
    click.SetEventObject(options);
    wxWindow* owner = nullptr;
    wxTEST_DIALOG(
        {
            options->ProcessWindowEvent(click);
            wxTheApp->ProcessPendingEvents();
        },
        CFilterFindingNothing(&m_host.GetPrintSelection()), CBoxOwner(&owner));
    EXPECT_EQ(owner, preview);
    EXPECT_EQ(m_host.GetPrintCommands().GetPreviewFrame(), preview);
}

}  // namespace MEL_FILE_LOCAL

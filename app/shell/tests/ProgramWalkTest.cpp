// A walk over the program as a new user takes it: the main window with a
// catalog and a disc in the drive, then the catalog window; every menu
// command that a user can choose runs inside the program's running loop, and
// each dialog it opens is answered with OK, then the command runs again and is
// answered with Cancel. After every step the program must still run, the
// catalog must hold what it held (Cancel) or at least all of it (OK), and
// neither wx nor GTK may have complained.

#include "CD.h"
#include "DataBase.h"
#include "DbStatement.h"
#include "GtkComplaints.h"
#include "catalog/CatalogCommandIds.h"
#include "catalog/CatalogFrameWnd.h"
#include "catalog/CatalogGridCtrl.h"
#include "catalog/CatalogView.h"
#include "player/SignalProcessor.h"
#include "shell/SignalCommands.h"
#include "shell/tests/ProgramFrameTest.h"
#include "ui/CommandIds.h"
#include "ui/WindowBehaviour.h"

#include <gtest/gtest.h>

#include <glib.h>

#include <wx/colordlg.h>
#include <wx/dirdlg.h>
#include <wx/docmdi.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/fontdlg.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/printdlg.h>
#include <wx/weakref.h>

#include <cstring>
#include <iostream>
#include <map>
#include <set>

namespace MEL_FILE_LOCAL {

namespace
{
// The signal capture of the walk: opens, reads nothing.
class CQuietInput : public ISignalInput
{
public:
    bool HasDevice() override { return true; }
    bool Open(int, int, std::function<void()>, wxString&) override { return true; }
    void Close() override {}
    std::size_t Read(unsigned char*, std::size_t) override { return 0; }
    std::size_t GetAvailableFrames() const override { return 0; }
};

// The desktop's own dialogs, which the walk answers without showing them.
bool IsDesktopDialog(wxDialog* dialog)
{
    return dynamic_cast<wxMessageDialogBase*>(dialog) || dynamic_cast<wxFileDialogBase*>(dialog) ||
           dynamic_cast<wxDirDialogBase*>(dialog) || dynamic_cast<wxPrintDialogBase*>(dialog) ||
           dynamic_cast<wxPageSetupDialogBase*>(dialog) || dynamic_cast<wxColourDialog*>(dialog) ||
           dynamic_cast<wxFontDialogBase*>(dialog);
}

// Answers every modal dialog of the walk. The program's own dialogs are shown
// and their OK (or Cancel) button pressed, as a user would, so that their
// checks and their modal loop run; a dialog that refuses OK with what it
// holds is then cancelled. Questions of message boxes get No (nothing is
// deleted or overwritten by the walk), file and print dialogs Cancel.
class CWalkAnswerer : public wxModalDialogHook
{
public:
    int m_answer = wxID_OK;
    std::vector<wxString> m_dialogs; // what the current step opened
    std::vector<wxString> m_stuck;   // dialogs that ended only by force

protected:
    int Enter(wxDialog* dialog) override
    {
        m_dialogs.push_back(Describe(dialog));
        if (IsDesktopDialog(dialog))
            return DesktopAnswer(dialog);
        wxWeakRef<wxDialog> ref(dialog);
        wxTheApp->CallAfter([this, ref] { Press(ref, 0); });
        return wxID_NONE;
    }

    void Exit(wxDialog*) override {}

private:
    static wxString Describe(wxDialog* dialog)
    {
        return wxString(dialog->GetClassInfo()->GetClassName()) + " \"" + dialog->GetTitle() + "\"";
    }

    static int DesktopAnswer(wxDialog* dialog)
    {
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
        {
            const long style = box->GetMessageDialogStyle();
            if (style & wxYES_NO)
                return wxID_NO;
            return (style & wxCANCEL) ? wxID_CANCEL : wxID_OK;
        }
        return wxID_CANCEL;
    }

    void Press(const wxWeakRef<wxDialog>& ref, int attempt)
    {
        wxDialog* dialog = ref.get();
        if (!dialog || !dialog->IsModal())
            return;
        if (attempt >= 3)
        {
            m_stuck.push_back(Describe(dialog));
            dialog->EndModal(wxID_CANCEL);
            return;
        }
        // First the step's answer, then Cancel, then the window's close box.
        const int id = attempt == 0 ? m_answer : wxID_CANCEL;
        wxWindow* button = attempt < 2 ? dialog->FindWindow(id) : nullptr;
        if (button && button->IsEnabled())
        {
            wxCommandEvent click(wxEVT_BUTTON, id);
            click.SetEventObject(button);
            button->GetEventHandler()->ProcessEvent(click);
        }
        else if (attempt > 0 || id == wxID_CANCEL)
        {
            dialog->Close();
        }
        wxTheApp->CallAfter([this, ref, attempt] { Press(ref, attempt + 1); });
    }
};

// Complaints of GTK that are known and not yet mended: while the import
// wizard's modal loop runs (its OK step), a callback of GTK's own, dispatched
// from its main loop with no call of ours or of wx on the stack, asks a tree
// view's selection of a widget that is no tree view (any more).
bool IsKnownComplaint(const wxString& step, const wxString& complaint)
{
    const bool importWizard = step.StartsWith("main window: Import...");
    return importWizard && (complaint.Contains("gtk_tree_view_") || complaint.Contains("gtk_tree_selection_"));
}

// Every table of the catalog file, row by row, read through a connection of
// its own, so that only what the program has committed counts.
std::map<wxString, std::vector<wxString>> ReadCatalog(const wxString& path)
{
    std::map<wxString, std::vector<wxString>> tables;
    CDataBase db;
    if (!db.Open(path, 1, 0))
        return tables;
    std::vector<wxString> names;
    {
        CDbStatement list(db.GetConnection(), "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
        while (list.Step())
            names.push_back(list.GetText(0));
    }
    for (const wxString& name : names)
    {
        CDbStatement rows(db.GetConnection(), "SELECT * FROM \"" + name + "\" ORDER BY 1");
        std::vector<wxString>& table = tables[name];
        while (rows.Step())
        {
            wxString row;
            for (int c = 0; c < rows.ColumnCount(); ++c)
                row += (rows.IsNull(c) ? wxString("NULL") : rows.GetText(c)) + "|";
            table.push_back(row);
        }
    }
    return tables;
}

// What of before is missing from after, as text (empty: nothing is lost).
wxString Lost(const std::map<wxString, std::vector<wxString>>& before,
              const std::map<wxString, std::vector<wxString>>& after)
{
    wxString lost;
    for (const auto& [table, rows] : before)
    {
        const auto found = after.find(table);
        const std::set<wxString> kept = found == after.end() ? std::set<wxString>()
                                                              : std::set<wxString>(found->second.begin(),
                                                                                   found->second.end());
        for (const wxString& row : rows)
        {
            if (!kept.count(row))
                lost += table + ": " + row + "\n";
        }
    }
    return lost;
}

// The command ids of a menu bar, in menu order.
void CollectCommands(wxMenu* menu, std::vector<std::pair<int, wxString>>& commands)
{
    for (wxMenuItem* item : menu->GetMenuItems())
    {
        if (item->IsSubMenu())
            CollectCommands(item->GetSubMenu(), commands);
        else if (!item->IsSeparator())
            commands.emplace_back(item->GetId(), item->GetItemLabelText());
    }
}

std::vector<std::pair<int, wxString>> Commands(wxMenuBar* bar)
{
    std::vector<std::pair<int, wxString>> commands;
    for (size_t i = 0; bar && i < bar->GetMenuCount(); ++i)
        CollectCommands(bar->GetMenu(i), commands);
    return commands;
}

class ProgramWalk : public CProgramFrameTest
{
protected:
    ProgramWalk()
    {
        // The windows behave and are laid out as in the program.
        SetUpWindowBehaviour();
        m_signal.CreateSignalProcessor(std::make_unique<CQuietInput>());
        m_signal.BindTo(*wxTheApp);
        ShowFrame({SDiscTrack::Audio(3), SDiscTrack::Audio(3)});
        m_view = OpenWithDisc(
            [](const wxString& path)
            {
                CDataBase db;
                EXPECT_TRUE(db.Open(path, 0, 0));
                CCD other(&db);
                other.GetArtist()->m_szArtistName = "Queen";
                other.m_szTitel = "Innuendo";
                other.SetTrackCount(2);
                EXPECT_TRUE(other.Write());
            });
        // The disc in the drive typed in through the player's own form.
        if (m_view)
        {
            m_view->GetCurrentCD().GetArtist()->m_szArtistName = "Abba";
            m_view->GetCurrentCD().m_szTitel = "Gold";
            m_view->ShowCDData();
            EXPECT_TRUE(m_view->SaveCurrentCD());
            EXPECT_GT(m_view->GetCurrentCD().m_IDCD, 0);
        }
    }

    ~ProgramWalk() override
    {
        CloseFrame();
        m_signal.UnbindFrom(*wxTheApp);
        m_signal.DeleteSignalProcessor();
    }

    struct SStep
    {
        wxString name;
        std::function<void()> run;
    };

    // Runs the steps, each twice (OK, then Cancel), inside a running loop as
    // the program's own; false when that loop ended early.
    bool Walk(const std::vector<SStep>& steps)
    {
        CWalkAnswerer answerer;
        answerer.Register();
        wxGUIEventLoop loop;
        m_loop = &loop;
        wxTheApp->CallAfter([this, &steps, &answerer] { RunStep(steps, answerer, 0); });
        const int result = loop.Run();
        m_loop = nullptr;
        answerer.Unregister();
        for (const wxString& stuck : answerer.m_stuck)
            ADD_FAILURE() << "a dialog ended only by force: " << stuck;
        return result == kWalked;
    }

    void RunStep(const std::vector<SStep>& steps, CWalkAnswerer& answerer, size_t index)
    {
        if (index == steps.size() * 2)
        {
            m_loop->Exit(kWalked);
            return;
        }
        const SStep& step = steps[index / 2];
        answerer.m_answer = index % 2 == 0 ? wxID_OK : wxID_CANCEL;
        answerer.m_dialogs.clear();
        const auto before = ReadCatalog(CatalogPath());
        const std::set<wxWindow*> windows = TopLevelWindows();
        const size_t children = ChildFrames().size();
        step.run();
        // The rest once the events the command left behind have run.
        wxTheApp->CallAfter(
            [=, this, &steps, &answerer]
            {
                const wxString what = step.name + (index % 2 == 0 ? " / OK" : " / Cancel") + Opened(answerer);
                std::cout << "  " << what.utf8_string() << std::endl;
                CloseNewWindows(windows, children);
                Check(what, before, answerer.m_answer == wxID_CANCEL);
                wxTheApp->CallAfter([this, &steps, &answerer, index] { RunStep(steps, answerer, index + 1); });
            });
    }

    static wxString Opened(const CWalkAnswerer& answerer)
    {
        wxString opened;
        for (const wxString& dialog : answerer.m_dialogs)
            opened += (opened.empty() ? " (" : ", ") + dialog;
        return opened.empty() ? opened : opened + ")";
    }

    void Check(const wxString& what, const std::map<wxString, std::vector<wxString>>& before, bool cancelled)
    {
        SCOPED_TRACE(what.utf8_string());
        EXPECT_TRUE(m_frameRef) << "the main window is gone";
        EXPECT_TRUE(m_frameRef && m_frameRef->IsShown()) << "the main window is hidden";
        EXPECT_EQ(m_manager->GetDocumentsVector().size(), 1u) << "the catalog is no longer open";
        for (const std::string& text : m_gtk.Take())
        {
            const wxString complaint = wxString::FromUTF8(text);
            if (IsKnownComplaint(what, complaint))
                std::cout << "    known: " << complaint.utf8_string() << std::endl;
            else
                ADD_FAILURE() << complaint;
        }
        const auto after = ReadCatalog(CatalogPath());
        if (cancelled)
            EXPECT_EQ(Lost(after, before) + Lost(before, after), "") << "Cancel changed the catalog";
        else
            EXPECT_EQ(Lost(before, after), "") << "OK lost or overwrote catalog data";
    }

    static std::set<wxWindow*> TopLevelWindows()
    {
        return std::set<wxWindow*>(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
    }

    std::vector<wxMDIChildFrame*> ChildFrames()
    {
        std::vector<wxMDIChildFrame*> frames;
        if (wxMDIClientWindowBase* client = m_frameRef ? m_frame->GetClientWindow() : nullptr)
        {
            for (wxWindow* child : client->GetChildren())
                if (auto* frame = dynamic_cast<wxMDIChildFrame*>(child))
                    frames.push_back(frame);
        }
        return frames;
    }

    // Windows the step opened (player windows, editors, previews, a second
    // view) are closed as the user would close them.
    void CloseNewWindows(const std::set<wxWindow*>& before, size_t childrenBefore)
    {
        for (wxWindow* window : TopLevelWindows())
        {
            if (!before.count(window) && !window->IsBeingDeleted())
                window->Close(true);
        }
        std::vector<wxMDIChildFrame*> frames = ChildFrames();
        while (frames.size() > childrenBefore)
        {
            frames.back()->Close(true);
            frames.pop_back();
        }
        wxTheApp->ProcessIdle();
        if (!m_frame->IsShown())
            m_frame->Show(); // the mini player hides it until it closes
    }

    static constexpr int kWalked = 7;
    CSignalCommands m_signal{&m_plugIns};
    CMelvoraView* m_view = nullptr;
    wxWeakRef<CMainFrame> m_frameRef;
    wxEventLoopBase* m_loop = nullptr;
    CGtkComplaints m_gtk;
};

bool IsEnabled(wxWindow* window, int id)
{
    wxUpdateUIEvent event(id);
    event.SetEventObject(window);
    window->ProcessWindowEvent(event);
    return !event.GetSetEnabled() || event.GetEnabled();
}

void SendCommand(wxWindow* window, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(window);
    window->ProcessWindowEvent(event);
}
} // namespace

TEST_F(ProgramWalk, EveryMenuDialogAnsweredWithOkAndWithCancelKeepsTheProgramAndTheCatalog)
{
    ASSERT_NE(m_view, nullptr);
    m_frameRef = m_frame;
    // Commands that end the walk itself or leave the program: quitting and
    // closing the catalog (the end of the walk does both), reopening it,
    // ejecting the disc, and what hands over to the desktop (help, web
    // page, e-mail).
    const std::set<int> notWalked = {ID_APP_EXIT,     ID_FILE_CLOSE_CATALOG, ID_FILE_MRU_FILE1, ID_EJECT,
                                     ID_HELP_CONTENTS, ID_HELP_SEARCH,       ID_HOMEPAGE,       ID_SEND_CATALOG,
                                     ID_VIRTUAL_CD};
    // The menu of the catalog's window inside the main window, where its
    // commands start as the user's choice does.
    const std::vector<wxMDIChildFrame*> children = ChildFrames();
    ASSERT_EQ(children.size(), 1u);
    wxWeakRef<wxMDIChildFrame> child = children.front();
    ASSERT_NE(child->GetMenuBar(), nullptr);
    std::vector<SStep> steps;
    for (const auto& [id, label] : Commands(child->GetMenuBar()))
    {
        if (notWalked.count(id))
            continue;
        steps.push_back({"main window: " + label,
                         [child, id = id]
                         {
                             if (child && IsEnabled(child, id))
                                 SendCommand(child, id);
                         }});
    }
    ASSERT_GT(steps.size(), 50u);
    EXPECT_TRUE(Walk(steps)) << "the program's loop ended during the walk";

    // The catalog window, on the disc's CD in its CD list.
    SendCommand(m_frame, ID_EDIT_CATALOG);
    ASSERT_NE(m_doc->m_pCatalogWnd, nullptr);
    wxWeakRef<CCatalogFrameWnd> catalog = m_doc->m_pCatalogWnd;
    const long discCD = m_view->GetCurrentCD().m_IDCD;
    ASSERT_GT(discCD, 0);
    auto onTheDiscsCD = [catalog, discCD]
    {
        if (!catalog)
            return;
        SendCommand(catalog, ID_CAT_CD_LIST);
        CCatalogGridCtrl* grid = catalog->GetView()->GetGrid();
        for (long row = 0; row < grid->GetItemCount(); ++row)
            grid->SetItemState(row, grid->GetRowID(row) == discCD ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
    };
    const std::set<int> notWalkedInCatalog = {ID_CAT_CLOSE};
    steps.clear();
    for (const auto& [id, label] : Commands(catalog->GetMenuBar()))
    {
        if (notWalkedInCatalog.count(id))
            continue;
        steps.push_back({"catalog window: " + label,
                         [catalog, onTheDiscsCD, id = id]
                         {
                             onTheDiscsCD();
                             if (catalog && IsEnabled(catalog, id))
                                 SendCommand(catalog, id);
                         }});
    }
    // The main window's searches refill the open catalog window.
    for (int id : {ID_FIND_CD, ID_FIND_TRACK})
        steps.push_back({wxString::Format("main window with the catalog window open: command %d", id),
                         [child, id]
                         {
                             if (child)
                                 SendCommand(child, id);
                         }});
    EXPECT_TRUE(Walk(steps)) << "the program's loop ended during the catalog window's walk";
    EXPECT_TRUE(catalog) << "the catalog window closed itself";

    // The player and the catalog still agree on the disc's CD.
    EXPECT_EQ(m_view->GetCurrentCD().m_szTitel, "Gold");
    CDataBase check;
    ASSERT_TRUE(check.Open(CatalogPath(), 1, 0));
    EXPECT_EQ(check.AbfrageInt("SELECT COUNT(*) FROM CD WHERE szTitel IN ('Gold', 'Innuendo')"), 2);
}

}  // namespace MEL_FILE_LOCAL

#include "CD.h"
#include "DataBase.h"
#include "KeyPresses.h"
#include "Track.h"
#include "catalog/CDDataSheet.h"
#include "catalog/CatalogCommandIds.h"
#include "catalog/CatalogFrameWnd.h"
#include "catalog/CatalogView.h"
#include "catalog/EditCDSetNewDlg.h"
#include "shell/MainCDDlg.h"
#include "shell/MainGridListCtrl.h"
#include "shell/customize/ShortcutTable.h"
#include "shell/tests/ProgramFrameTest.h"
#include "ui/CommandIds.h"

#include <gtest/gtest.h>

#include <wx/bookctrl.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <gtk/gtk.h>

#include <span>
#include <vector>

// GDK's drop on X11 (declared here: its header brings X11's macros).
extern "C" GType gdk_x11_drag_context_get_type();

namespace MEL_FILE_LOCAL {

namespace
{
// Answers every modal dialog with Cancel and keeps its title.
class CDialogRecorder : public wxModalDialogHook
{
public:
    std::vector<wxString> m_titles;

protected:
    int Enter(wxDialog* dialog) override
    {
        m_titles.push_back(dialog->GetTitle());
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

// The main window with a catalog holding one CD and a disc of two tracks in
// the drive; the track grid shows number, title and length. Keys go to the
// windows as from the keyboard.
class TextFieldKeys : public CProgramFrameTest
{
protected:
    TextFieldKeys()
    {
        m_config.m_ShowFieldsCD = CFieldList(CUIntArray{103, 101, 102});
        ShowFrame({SDiscTrack::Audio(2), SDiscTrack::Audio(2)});
        m_view = OpenWithDisc(
            [](const wxString& path)
            {
                CDataBase db;
                ASSERT_TRUE(db.Open(path, 0, 0));
                db.ReadAllTables();
                CCD cd(&db);
                cd.GetArtist()->m_szArtistName = "Queen";
                cd.m_szTitel = "Innuendo";
                cd.m_szArchivNummer = "Q-1";
                cd.SetTrackCount(1); // the catalog window lists CDs with tracks
                cd.GetTrack(0)->m_wLiedNummer = 1;
                cd.GetTrack(0)->m_szTitel = "Headlong";
                EXPECT_TRUE(cd.Write());
            });
        m_dialogs.Register();
    }

    ~TextFieldKeys() override { m_dialogs.Unregister(); }

    CMainCDDlg* Panel() const { return m_view->GetCDPanel(); }

    // Counts the commands of that id that reach the main window.
    void CountCommands(int id, int& count)
    {
        m_frame->Bind(
            wxEVT_MENU,
            [&count](wxCommandEvent& event)
            {
                ++count;
                event.Skip();
            },
            id);
    }

    CMelvoraView* m_view = nullptr;
    CDialogRecorder m_dialogs;
};

void PutOnClipboard(const wxString& text)
{
    wxClipboardLocker lock;
    ASSERT_FALSE(!lock);
    ASSERT_TRUE(wxTheClipboard->SetData(new wxTextDataObject(text)));
}

// The primary selection, as another program's selected text offers it. A
// selection in one of the panel's own fields would be lost whenever the
// program shows the record again (its drive poll may, on a slow machine).
void PutOnPrimarySelection(const wxString& text)
{
    gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_PRIMARY), text.utf8_str(), -1);
}

// The field's own input window, where GTK delivers the pointer's events.
GdkWindow* InputWindowOf(GtkWidget* entry)
{
    GdkWindow* parent = gtk_widget_get_window(entry);
    for (GList* child = gdk_window_peek_children(parent); child; child = child->next)
    {
        gpointer owner = nullptr;
        gdk_window_get_user_data(GDK_WINDOW(child->data), &owner);
        if (owner == entry && gdk_window_is_visible(GDK_WINDOW(child->data)))
            return GDK_WINDOW(child->data);
    }
    return parent;
}

void SendButton(GdkWindow* window, GdkEventType type, guint button, double x, double y)
{
    GdkEvent* event = gdk_event_new(type);
    event->button.window = GDK_WINDOW(g_object_ref(window));
    event->button.time = GDK_CURRENT_TIME;
    event->button.button = button;
    event->button.x = x;
    event->button.y = y;
    gint originX = 0, originY = 0;
    gdk_window_get_origin(window, &originX, &originY);
    event->button.x_root = originX + x;
    event->button.y_root = originY + y;
    GdkDisplay* display = gdk_window_get_display(window);
    gdk_event_set_device(event, gdk_seat_get_pointer(gdk_display_get_default_seat(display)));
    gtk_main_do_event(event);
    gdk_event_free(event);
}

// The middle button pressed after the field's text, as GTK delivers it from
// the mouse: it pastes the primary selection there.
void MiddleClick(wxTextCtrl* field)
{
    // Clicks closer together than the double-click time are one double click.
    static wxLongLong lastClick;
    gint doubleClick = 400;
    g_object_get(gtk_settings_get_default(), "gtk-double-click-time", &doubleClick, nullptr);
    const wxLongLong since = wxGetLocalTimeMillis() - lastClick;
    if (since < doubleClick + 50)
        wxMilliSleep(static_cast<unsigned long>((doubleClick + 50 - since).GetValue()));
    lastClick = wxGetLocalTimeMillis();
    wxTheApp->Yield(true);
    GdkWindow* window = InputWindowOf(field->GetHandle());
    const double x = gdk_window_get_width(window) - 2, y = gdk_window_get_height(window) / 2.0;
    SendButton(window, GDK_BUTTON_PRESS, GDK_BUTTON_MIDDLE, x, y);
    SendButton(window, GDK_BUTTON_RELEASE, GDK_BUTTON_MIDDLE, x, y);
}

// The text dropped into the field as GTK's drop handling gets it from a
// drag: as the data of a drop.
void Drop(wxTextCtrl* field, const wxString& text)
{
    PutOnClipboard(text);
    GtkSelectionData* data = gtk_clipboard_wait_for_contents(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD),
                                                             gdk_atom_intern_static_string("UTF8_STRING"));
    ASSERT_NE(data, nullptr);
    GObject* drop = G_OBJECT(g_object_new(gdk_x11_drag_context_get_type(), nullptr));
    GtkWidget* entry = field->GetHandle();
    GtkAllocation allocation;
    gtk_widget_get_allocation(entry, &allocation);
    g_signal_emit_by_name(entry, "drag-data-received", drop, allocation.width - 2, allocation.height / 2, data, 0u,
                          static_cast<guint>(GDK_CURRENT_TIME));
    g_object_unref(drop);
    gtk_selection_data_free(data);
}

void CollectTextFields(wxWindow* window, std::vector<wxTextCtrl*>& fields)
{
    for (wxWindow* child : window->GetChildren())
    {
        auto* field = dynamic_cast<wxTextCtrl*>(child);
        if (field && field->IsShownOnScreen() && field->IsEnabled())
            fields.push_back(field);
        CollectTextFields(child, fields);
    }
}

// The text fields the user can reach in the window as it shows now.
std::vector<wxTextCtrl*> TextFields(wxWindow* window)
{
    std::vector<wxTextCtrl*> fields;
    CollectTextFields(window, fields);
    return fields;
}

// The field's text and selection (from == to: the caret) after a key.
struct SFieldState
{
    int key;
    int modifiers;
    const char* value;
    long from;
    long to;
};

// Each editing key from the keyboard, in a field holding "abc" with the
// caret after its "a" (a click into the text).
const SFieldState kEditingWalk[] = {
    {'A', wxMOD_CONTROL, "abc", 0, 3}, {'C', wxMOD_CONTROL, "abc", 0, 3}, {WXK_DELETE, 0, "", 0, 0},
    {'V', wxMOD_CONTROL, "abc", 3, 3}, {WXK_HOME, 0, "abc", 0, 0},        {WXK_END, wxMOD_SHIFT, "abc", 0, 3},
    {'X', wxMOD_CONTROL, "", 0, 0},    {'V', wxMOD_CONTROL, "abc", 3, 3}, {WXK_LEFT, wxMOD_SHIFT, "abc", 2, 3},
    {WXK_BACK, 0, "ab", 2, 2},
};

// The same keys in a read-only field: they select, and change nothing.
const SFieldState kReadOnlyWalk[] = {
    {'A', wxMOD_CONTROL, "abc", 0, 3}, {'C', wxMOD_CONTROL, "abc", 0, 3},    {WXK_DELETE, 0, "abc", 0, 3},
    {WXK_HOME, 0, "abc", 0, 0},        {WXK_END, wxMOD_SHIFT, "abc", 0, 3},  {'X', wxMOD_CONTROL, "abc", 0, 3},
    {'V', wxMOD_CONTROL, "abc", 0, 3}, {WXK_LEFT, wxMOD_SHIFT, "abc", 0, 2}, {WXK_BACK, 0, "abc", 0, 2},
};

bool WaitForValue(wxTextCtrl* field, const wxString& value)
{
    // GTK's own paste arrives through the main loop: a selection's round
    // trip through the X server, which a loaded machine may take seconds for.
    const wxLongLong deadline = wxGetLocalTimeMillis() + 15000;
    while (field->GetValue() != value && wxGetLocalTimeMillis() < deadline)
    {
        wxYield();
        wxMilliSleep(1);
    }
    return field->GetValue() == value;
}

// Walks the editing keys through every text field of the window; each gets
// its own text back afterwards.
// Returns how many it walked.
size_t WalkEditingKeys(wxWindow* window)
{
    const std::vector<wxTextCtrl*> fields = TextFields(window);
    for (wxTextCtrl* field : fields)
    {
        SCOPED_TRACE(wxString::Format("field %d (%s)", field->GetId(), field->GetName()).utf8_string());
        const wxString before = field->GetValue();
        field->SetFocus();
        wxTheApp->Yield(true); // what leaving the last field does
        field->ChangeValue("abc");
        field->SetInsertionPoint(1);
        for (const SFieldState& step : field->IsEditable() ? std::span<const SFieldState>(kEditingWalk)
                                                           : std::span<const SFieldState>(kReadOnlyWalk))
        {
            SCOPED_TRACE(wxString::Format("key %d, modifiers %d", step.key, step.modifiers).utf8_string());
            PressKey(field, step.key, step.modifiers);
            if (wxWindow::FindFocus() != field)
            {
                ADD_FAILURE() << "the field lost the focus";
                return fields.size();
            }
            EXPECT_TRUE(WaitForValue(field, step.value)) << "holds \"" << field->GetValue() << "\"";
            long from = -1, to = -1;
            field->GetSelection(&from, &to);
            EXPECT_EQ(from, step.from);
            EXPECT_EQ(to, step.to);
        }
        field->ChangeValue(before);
    }
    return fields.size();
}

// The main window's shortcuts, the user's own among them, leave the editing
// keys to its fields; a shortcut that is no editing key still works there.
TEST_F(TextFieldKeys, MainWindowFieldsKeepTheirEditingKeys)
{
    ASSERT_NE(m_view, nullptr);
    // The user's own keys: each editing key of the walk starts the intro.
    CShortcutTable keys = m_frame->GetShortcuts();
    for (const SFieldState& step : kEditingWalk)
    {
        const int flags =
            (step.modifiers & wxMOD_CONTROL ? wxACCEL_CTRL : 0) | (step.modifiers & wxMOD_SHIFT ? wxACCEL_SHIFT : 0);
        if (step.key != 'A') // Ctrl+A selects all tracks, as it stands
            keys.AssignKey(flags, step.key, ID_INTRO);
    }
    m_frame->ApplyShortcuts(keys);
    int intros = 0, allTracks = 0;
    CountCommands(ID_INTRO, intros);
    CountCommands(ID_SELECT_ALL_TRACKS, allTracks);

    EXPECT_EQ(WalkEditingKeys(Panel()), 4u); // artist, title, date, archive number
    // The track grid's in-place editor.
    CGridListCtrl* grid = Panel()->GetGrid();
    ASSERT_TRUE(grid->EditCell(0, 1));
    EXPECT_EQ(WalkEditingKeys(grid), 1u);
    EXPECT_EQ(intros, 0);
    EXPECT_EQ(allTracks, 0);
    EXPECT_TRUE(m_dialogs.m_titles.empty());

    // The issue's own steps: a new title typed over the old one, Ctrl+S from
    // the field.
    PressKey(grid, WXK_RETURN);
    wxTextCtrl* title = Panel()->GetTitleEdit();
    title->SetFocus();
    wxTheApp->Yield(true);
    title->ChangeValue("Alter Titel");
    title->SetInsertionPoint(3);
    PressKey(title, 'A', wxMOD_CONTROL);
    TypeText(title, "Neu");
    PressKey(title, 'S', wxMOD_CONTROL);
    CDataBase db;
    ASSERT_TRUE(db.Open(CatalogPath(), 1, 0));
    ASSERT_TRUE(db.ReadAllTables());
    CCD stored(&db);
    ASSERT_TRUE(stored.Find(m_view->GetVirtualCD().GetIdentity()));
    EXPECT_EQ(stored.m_szTitel, "Neu");
}

// The catalog window's Del deletes the selected CD; in the fields of its CD
// editor it deletes text. Its Ctrl+F still opens the quick search there.
TEST_F(TextFieldKeys, CatalogWindowFieldsKeepTheirEditingKeys)
{
    ASSERT_NE(m_view, nullptr);
    CCatalogFrameWnd* wnd = m_doc->OpenCatalogWindow(m_view);
    ASSERT_NE(wnd, nullptr);
    CCatalogView* catalog = wnd->GetView();
    wxTreeCtrl* tree = catalog->GetTree();
    wxTreeItemId queen = tree->GetLastChild(tree->GetRootItem());
    ASSERT_EQ(tree->GetItemText(queen), "Queen");
    tree->Expand(queen);
    wxTreeItemIdValue cookie;
    WaitFor([&] { return tree->GetFirstChild(queen, cookie).IsOk(); });
    tree->SelectItem(tree->GetFirstChild(queen, cookie));
    CCDDataSheet* editor = catalog->GetEmbeddedEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->GetCD()->m_szTitel, "Innuendo");
    int deletes = 0;
    wnd->Bind(
        wxEVT_MENU,
        [&deletes](wxCommandEvent& event)
        {
            ++deletes;
            event.Skip();
        },
        ID_CAT_DELETE);

    // The editor beside the tree shows the CD read-only.
    wxBookCtrlBase* pages = editor->GetBookCtrl();
    size_t walked = 0;
    for (size_t page = 0; page < pages->GetPageCount(); ++page)
    {
        SCOPED_TRACE(wxString::Format("page %zu", page).utf8_string());
        pages->SetSelection(page);
        walked += WalkEditingKeys(pages->GetPage(page));
    }
    EXPECT_GE(walked, 5u);
    EXPECT_EQ(deletes, 0);
    EXPECT_TRUE(m_dialogs.m_titles.empty());

    pages->SetSelection(0);
    std::vector<wxTextCtrl*> fields = TextFields(pages->GetCurrentPage());
    ASSERT_FALSE(fields.empty());
    fields.front()->SetFocus();
    PressKey(fields.front(), 'F', wxMOD_CONTROL);
    EXPECT_EQ(m_dialogs.m_titles.size(), 1u) << "Ctrl+F opened no quick search";
}

// A paste longer than a field's room inserts what fits, cut between
// characters, where GTK would remove the selected text and insert nothing;
// a paste that fits is the field's own.
TEST_F(TextFieldKeys, APasteLongerThanTheFieldsRoomInsertsWhatFits)
{
    ASSERT_NE(m_view, nullptr);
    const wxString umlauts = wxString::FromUTF8("Größe ");
    auto text = [&umlauts](size_t length)
    {
        wxString s;
        while (s.length() < length)
            s += umlauts;
        return s.Left(length);
    };

    // The track title holds 100 characters; the old one is selected as the
    // editor opens. What the editor holds reaches the track.
    CGridListCtrl* grid = Panel()->GetGrid();
    ASSERT_TRUE(grid->EditCell(0, 1));
    auto* gridEditor = dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus());
    ASSERT_NE(gridEditor, nullptr);
    gridEditor->ChangeValue("Alt");
    gridEditor->SelectAll();
    PutOnClipboard(text(101));
    PressKey(gridEditor, 'V', wxMOD_CONTROL);
    EXPECT_EQ(gridEditor->GetValue(), text(100));
    PressKey(gridEditor, WXK_RETURN);
    EXPECT_EQ(grid->GetItemText(0, 1), text(100));

    // A dialog's field: the new CD set's name holds 100 characters.
    auto* dialog = new CEditCDSetNewDlg(m_frame);
    dialog->Show();
    const std::vector<wxTextCtrl*> dialogFields = TextFields(dialog);
    ASSERT_EQ(dialogFields.size(), 1u);

    struct SPaste
    {
        wxTextCtrl* field;
        const char* old;
        long from, to; // the selection the paste replaces
        size_t pasted;
        wxString expected;
    };
    const SPaste cases[] = {
        {Panel()->GetTitleEdit(), "Alter Titel", 0, 11, 100000, text(100)},
        {dialogFields.front(), "Alt", 0, 3, 101, text(100)},
        {Panel()->GetDateEdit(), "", 0, 0, 11, text(10)},
        // Nothing selected: what is left of the room after the old text.
        {Panel()->GetArchiveEdit(), "Q-1", 3, 3, 21, "Q-1" + text(17)},
        // Full: the old text stays.
        {Panel()->GetArchiveEdit(), "12345678901234567890", 5, 5, 1, "12345678901234567890"},
        // It fits.
        {Panel()->GetArchiveEdit(), "Q-1", 0, 3, 20, text(20)},
    };
    for (const SPaste& paste : cases)
    {
        SCOPED_TRACE(wxString::Format("%zu into \"%s\"", paste.pasted, paste.old).utf8_string());
        const wxString before = paste.field->GetValue();
        paste.field->SetFocus();
        wxTheApp->Yield(true);
        paste.field->ChangeValue(paste.old);
        paste.field->SetSelection(paste.from, paste.to);
        PutOnClipboard(text(paste.pasted));
        PressKey(paste.field, 'V', wxMOD_CONTROL);
        EXPECT_TRUE(WaitForValue(paste.field, paste.expected)) << "holds \"" << paste.field->GetValue() << "\"";
        paste.field->ChangeValue(before);
    }
    dialog->Destroy();
}

// A stored text longer than its field's room (another program's, or written
// through SQL) shows whole and is stored back unchanged: GTK would refuse it
// whole and leave the field, and then the record, empty.
TEST_F(TextFieldKeys, AStoredTextLongerThanItsFieldShowsWholeAndStaysStored)
{
    ASSERT_NE(m_view, nullptr);
    const wxString longTitle = wxString('T', 150) + wxString::FromUTF8("ä");
    const wxString longArchive = wxString('7', 25);
    CDataBase db;
    ASSERT_TRUE(db.Open(CatalogPath(), 1, 0));
    ASSERT_TRUE(db.ReadAllTables());
    CCD cd(&db);
    cd.GetArtist()->m_szArtistName = "Queen";
    cd.SetTrackCount(2);
    cd.m_szTitel = longTitle;
    cd.m_szArchivNummer = longArchive;
    Panel()->ShowCDData(cd, m_view->GetVirtualCD(), m_config.m_ShowFieldsCD, false);
    EXPECT_EQ(Panel()->GetTitleEdit()->GetValue(), longTitle);
    EXPECT_EQ(Panel()->GetArchiveEdit()->GetValue(), longArchive);

    CCD stored(&db);
    Panel()->StoreCDData(stored, cd.GetTrackCount());
    EXPECT_EQ(stored.m_szTitel, longTitle);
    EXPECT_EQ(stored.m_szArchivNummer, longArchive);

    // Typed text still keeps to the room of a field that was not overfilled.
    wxTextCtrl* date = Panel()->GetDateEdit();
    date->ChangeValue("");
    date->SetFocus();
    wxTheApp->Yield(true);
    TypeText(date, "12345678901");
    EXPECT_EQ(date->GetValue().length(), 10u);
}
// What the user enters keeps to a single-line field's room by every way it
// comes in, also once a longer stored text has shown in the field; a cut
// never splits what shows as one character, and a line break goes in as a
// space.
TEST_F(TextFieldKeys, WhatTheUserEntersKeepsToTheFieldsRoomByEveryPath)
{
    ASSERT_NE(m_view, nullptr);
    CDataBase db;
    ASSERT_TRUE(db.Open(CatalogPath(), 1, 0));
    ASSERT_TRUE(db.ReadAllTables());
    // A record whose title and archive number are both the text.
    auto showRecord = [&](const wxString& text)
    {
        CCD cd(&db);
        cd.GetArtist()->m_szArtistName = "Queen";
        cd.SetTrackCount(2);
        cd.m_szTitel = text;
        cd.m_szArchivNummer = text;
        Panel()->ShowCDData(cd, m_view->GetVirtualCD(), m_config.m_ShowFieldsCD, false);
    };
    enum class EPath
    {
        CtrlV,
        MiddleClick,
        Drop,
        Typing
    };
    const wxString stored(wxString('7', 25)); // the archive number holds 20
    const wxString room3(wxString('1', 17));
    const wxString room4(wxString('1', 16));
    const wxString x30(wxString('x', 30));
    struct SEntry
    {
        const char* what;
        wxTextCtrl* field;
        wxString shown;
        const char* next; // the record shown after it, if any
        int backspaces;   // pressed at the end of the text first
        bool selectAll;
        EPath path;
        wxString entered;
        wxString expected;
    };
    wxTextCtrl* archive = Panel()->GetArchiveEdit();
    wxTextCtrl* title = Panel()->GetTitleEdit();
    const SEntry entries[] = {
        {"an accent stays on its letter", archive, room4, nullptr, 0, false, EPath::CtrlV,
         wxString::FromUTF8("Cafe\xcc\x81"), room4 + "Caf"},
        {"a flag stays whole", archive, room3, nullptr, 0, false, EPath::CtrlV,
         wxString::FromUTF8("ab\xf0\x9f\x87\xa9\xf0\x9f\x87\xaa"), room3 + "ab"},
        {"a family emoji stays whole", archive, room3, nullptr, 0, false, EPath::CtrlV,
         wxString::FromUTF8("x\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7"),
         room3 + "x"},
        {"a pasted line break is a space", title, "", nullptr, 0, false, EPath::CtrlV, "Zeile eins\nZeile zwei",
         "Zeile eins Zeile zwei"},
        {"and counts as one", archive, "", nullptr, 0, false, EPath::CtrlV, "Zeile eins\r\nZeile zwei",
         "Zeile eins Zeile zwe"},
        {"a middle click's line break", archive, "", nullptr, 0, false, EPath::MiddleClick, "a\nb", "a b"},
        {"a dropped line break", title, "", nullptr, 0, false, EPath::Drop, "Zeile eins\nZeile zwei",
         "Zeile eins Zeile zwei"},
        // A longer stored text leaves the field its room.
        {"Ctrl+V after a long stored text and the next record", archive, stored, "Q-2", 0, false, EPath::CtrlV,
         wxString('x', 21), "Q-2" + wxString('x', 17)},
        {"Ctrl+V over a long stored text", archive, stored, nullptr, 0, true, EPath::CtrlV, x30, wxString('x', 20)},
        {"typing after a long stored text", archive, stored, nullptr, 3, false, EPath::Typing, "abc",
         wxString('7', 22)},
        {"a middle click into an empty field", archive, "", nullptr, 0, false, EPath::MiddleClick, x30,
         wxString('x', 20)},
        {"a middle click after a long stored text and the next record", archive, stored, "Q-2", 0, false,
         EPath::MiddleClick, x30, "Q-2" + wxString('x', 17)},
        {"a drop into an empty field", archive, "", nullptr, 0, false, EPath::Drop, x30, wxString('x', 20)},
    };
    for (const SEntry& entry : entries)
    {
        SCOPED_TRACE(entry.what);
        showRecord(entry.shown);
        ASSERT_EQ(entry.field->GetValue(), entry.shown) << "a stored text shows whole";
        if (entry.next)
            showRecord(entry.next);
        entry.field->SetFocus();
        wxTheApp->Yield(true);
        entry.field->SetInsertionPointEnd();
        for (int i = 0; i < entry.backspaces; ++i)
            PressKey(entry.field, WXK_BACK);
        if (entry.selectAll)
            PressKey(entry.field, 'A', wxMOD_CONTROL);
        switch (entry.path)
        {
        case EPath::CtrlV:
            PutOnClipboard(entry.entered);
            PressKey(entry.field, 'V', wxMOD_CONTROL);
            break;
        case EPath::MiddleClick:
            PutOnPrimarySelection(entry.entered);
            MiddleClick(entry.field);
            break;
        case EPath::Drop:
            Drop(entry.field, entry.entered);
            break;
        case EPath::Typing:
            TypeText(entry.field, entry.entered);
            break;
        }
        EXPECT_TRUE(WaitForValue(entry.field, entry.expected)) << "holds \"" << entry.field->GetValue() << "\"";
    }
}
} // namespace

}  // namespace MEL_FILE_LOCAL

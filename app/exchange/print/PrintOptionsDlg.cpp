/*
 * Lets the user lay out the printed columns of either the CD list or the track list in one list
 * control whose columns mirror the printer's column table. Table picks which of the printer's two
 * tables is edited. ShowModal fills the list from it, and the header click and the context menu
 * set the clicked column before their popup menus. OnMenu turns a menu id back into a command, and
 * RunColumnCommand changes the table first and the list only if the table accepted, so both keep
 * the same column indices. OK copies the list widths back and saves the tables.
 */
#include "exchange/print/PrintOptionsDlg.h"

#include "GridListCtrl.h"
#include "exchange/print/CatalogPrinter.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{
constexpr int kListId = 1116;
// Pixel width of a freshly inserted list column; the table's own entry comes from InsertColumn.
constexpr int kNewColumnWidth = 50;

// Maps a column's print alignment to a list format; any value other than centre or right shows as
// left.
wxListColumnFormat ListFormat(int format)
{
    switch (format)
    {
    case PrintColumnCentre:
        return wxLIST_FORMAT_CENTRE;
    case PrintColumnRight:
        return wxLIST_FORMAT_RIGHT;
    default:
        return wxLIST_FORMAT_LEFT;
    }
}
} // namespace

CPrintColumnsDlg::CPrintColumnsDlg(CDataBase* catalog, wxWindow* parent, bool trackList)
    : wxDialog(parent, wxID_ANY, "Druckoptionen"), m_pCatalog(catalog), m_bTrackList(trackList)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY,
                                wxString::FromUTF8("Die Liste zeigt die Informationen der Katalog-Übersicht. Ein "
                                                   "Klick mit der linken oder rechten Maustaste\nauf die "
                                                   "Überschrift der Liste ändert das Feld oder das Format einer "
                                                   "Spalte.")),
               0, wxALL, 10);
    m_pList = new CGridListCtrl(this, kListId, 1, wxDefaultPosition, wxSize(600, 90));
    sizer->Add(m_pList, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
    sizer->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(sizer);
    m_pList->Bind(wxEVT_LIST_COL_CLICK, &CPrintColumnsDlg::OnColumnClick, this);
    // Left and right header clicks both open the field menu of the clicked column.
    m_pList->Bind(wxEVT_LIST_COL_RIGHT_CLICK, &CPrintColumnsDlg::OnColumnClick, this);
    m_pList->Bind(wxEVT_CONTEXT_MENU, &CPrintColumnsDlg::OnContextMenu, this);
    Bind(wxEVT_MENU, &CPrintColumnsDlg::OnMenu, this);
    // Bound to OK alone: Accept runs first, then Skip lets the default handler end the dialog.
    Bind(wxEVT_BUTTON, &CPrintColumnsDlg::OnOK, this, wxID_OK);
}

CPrintColumnTable& CPrintColumnsDlg::Table() const
{
    // Returns a reference into the printer, so m_pPrinter must be set; ShowModal checks this
    // before anything uses it.
    return m_bTrackList ? m_pPrinter->m_TrackColumns : m_pPrinter->m_Columns;
}

int CPrintColumnsDlg::ShowModal()
{
    if (!m_pPrinter)
        return wxID_CANCEL;
    InitList();
    return wxDialog::ShowModal();
}

// The table's widths become list pixels of the list's client width.
void CPrintColumnsDlg::InitList()
{
    CPrintColumnTable& table = Table();
    m_pList->DeleteAllColumns();
    // The table's widths are rescaled in place to the list's client width, so the list spans the
    // whole printable width. Accept later writes the list's pixel widths back.
    table.ScaleWidthsTo(m_pList->GetClientSize().x);
    for (int i = 0; i < table.m_nCount; ++i)
        m_pList->InsertColumn(i, PrintColumnCaption(table.m_nField[i], m_pCatalog), ListFormat(table.m_nFormat[i]),
                              table.m_nWidth[i]);
}

// Adds the column widths from the left until x falls inside one. With widths 100 and 50, x 120
// gives column 1 and x 150 gives -1.
int CPrintColumnsDlg::ColumnAt(int x) const
{
    int right = 0;
    for (int i = 0; i < m_pList->GetColumnCount(); ++i)
    {
        right += m_pList->GetColumnWidth(i);
        if (x < right)
            return i;
    }
    return -1;
}

std::unique_ptr<wxMenu> CPrintColumnsDlg::MakeFieldMenu() const
{
    auto menu = std::make_unique<wxMenu>();
    const CPrintColumnTable& table = Table();
    // For an out-of-range clicked column the menu checks the entry of field 0.
    const int field = m_nClickedColumn >= 0 && m_nClickedColumn < table.m_nCount ? table.m_nField[m_nClickedColumn] : 0;
    for (const SColumnFieldCommand& command : ColumnFieldCommands(m_bTrackList))
    {
        // Entries of fields without a caption in this catalog are left out.
        const wxString text = ColumnFieldCommandText(command, m_pCatalog);
        if (text.empty())
            continue;
        // Ids are commands minus kMenuOffset, and OnMenu adds the offset back; for example,
        // command 20100 becomes item id 100.
        menu->AppendCheckItem(MenuId(command.command), text);
        menu->Check(MenuId(command.command), command.field == field);
    }
    return menu;
}

std::unique_ptr<wxMenu> CPrintColumnsDlg::MakeColumnMenu() const
{
    auto menu = std::make_unique<wxMenu>();
    menu->Append(MenuId(kInsertColumnCommand), wxString::FromUTF8("Spalte &einfügen"));
    menu->Append(MenuId(kDeleteColumnCommand), wxString::FromUTF8("Spalte &löschen"));
    // AppendSubMenu takes ownership of the submenu, so the unique_ptr gives it up.
    menu->AppendSubMenu(MakeFieldMenu().release(), "Spalte &definieren");
    return menu;
}

void CPrintColumnsDlg::OnColumnClick(wxListEvent& event)
{
    m_nClickedColumn = event.GetColumn();
    // A negative column means the click was not on a heading.
    if (m_nClickedColumn < 0)
        return;
    std::unique_ptr<wxMenu> menu = MakeFieldMenu();
    PopupMenu(menu.get());
}

void CPrintColumnsDlg::OnContextMenu(wxContextMenuEvent& event)
{
    wxPoint point = event.GetPosition();
    // A keyboard context menu reports wxDefaultPosition, which is taken as the list's left edge,
    // so the first column. Any other position is in screen coordinates and is converted.
    point = point == wxDefaultPosition ? wxPoint(0, 0) : m_pList->ScreenToClient(point);
    const int column = ColumnAt(point.x);
    if (column < 0)
        return;
    m_nClickedColumn = column;
    std::unique_ptr<wxMenu> menu = MakeColumnMenu();
    PopupMenu(menu.get());
}

bool CPrintColumnsDlg::RunColumnCommand(int command)
{
    CPrintColumnTable& table = Table();
    const int column = m_nClickedColumn;
    if (command == kInsertColumnCommand)
    {
        // The table decides whether the insert is allowed; the list follows only on success, so
        // the column indices stay aligned.
        if (!table.InsertColumn(column))
            return false;
        m_pList->InsertColumn(column, wxString(), wxLIST_FORMAT_LEFT, kNewColumnWidth);
        return true;
    }
    if (command == kDeleteColumnCommand)
    {
        if (!table.DeleteColumn(column))
            return false;
        m_pList->DeleteColumn(column);
        return true;
    }
    for (const SColumnFieldCommand& field : ColumnFieldCommands(m_bTrackList))
    {
        if (field.command != command)
            continue;
        const wxString caption = PrintColumnCaption(field.field, m_pCatalog);
        // A field with no caption in this catalog, or a clicked column outside the table, is
        // refused and the table stays unchanged.
        if (caption.empty() || column < 0 || column >= table.m_nCount)
            return false;
        table.m_nField[column] = field.field;
        wxListItem item;
        item.SetMask(wxLIST_MASK_TEXT);
        item.SetText(caption);
        m_pList->SetColumn(column, item);
        return true;
    }
    // An id that is not a column command returns false, and OnMenu then skips the event for other
    // handlers.
    return false;
}

void CPrintColumnsDlg::OnMenu(wxCommandEvent& event)
{
    if (!RunColumnCommand(event.GetId() + kMenuOffset))
        event.Skip();
}

void CPrintColumnsDlg::OnOK(wxCommandEvent& event)
{
    Accept();
    event.Skip();
}

void CPrintColumnsDlg::Accept()
{
    CPrintColumnTable& table = Table();
    // Copies only as many widths as both the table and the list have.
    for (int i = 0; i < table.m_nCount && i < m_pList->GetColumnCount(); ++i)
        table.m_nWidth[i] = m_pList->GetColumnWidth(i);
    m_pPrinter->SaveColumns();
}

// The layout view's popup menus, their commands, the font and colour
// dialogs and the column header.

#include "CoverColumnMenu.h"
#include "CoverEnterStringDlg.h"
#include "CoverFreeValueDlg.h"
#include "CoverLayout.h"
#include "JackoraIds.h"
#include "JackoraView.h"

#include <wx/colordlg.h>
#include <wx/fontdlg.h>
#include <wx/headerctrl.h>
#include <wx/menu.h>
#include <wx/settings.h>

#include <memory>

namespace
{
// The cap on the track list's columns. BuildPopup greys out the new-column submenu once the list
// holds this many, and OnBackpopup refuses to add a column beyond it.
constexpr int kMaxColumns = 10;

// The menu texts are UTF-8 literals with umlauts. FromUTF8 turns them into wxString whatever
// narrow encoding the build uses.
wxString U(const char* text)
{
    return wxString::FromUTF8(text);
}

// Appends a check item and sets its state. Check needs the item to exist, so the order of the two
// calls matters.
void AppendCheck(wxMenu* menu, int id, const char* text, bool checked)
{
    menu->AppendCheckItem(id, U(text));
    menu->Check(id, checked);
}

// Flips opaque to transparent. Any other mode, transparent or not, becomes opaque.
void ToggleBkMode(CCoverTextStyle& style)
{
    style.m_nBkMode =
        style.m_nBkMode == CCoverTextStyle::kOpaque ? CCoverTextStyle::kTransparent : CCoverTextStyle::kOpaque;
}

// Decides the check mark of every Texttransparenz item in the menus.
bool IsTransparent(const CCoverTextStyle& style)
{
    return style.m_nBkMode == CCoverTextStyle::kTransparent;
}

// The items every area's menu has, by area.
struct SAreaMenu
{
    int area;
    // The ids of the five items that the front, back and label menus share, each area with its own
    // ids.
    int insertPicture;
    int removePicture;
    int textAndPicture;
    int frame;
    int background;
};

// One row per area. AreaMenu falls back to the third row, so the label's row must stay at index 2.
constexpr SAreaMenu kAreaMenus[] = {
    {CCoverLayout::kAreaFront, ID_JK_FRONT_INSERT_PICTURE, ID_JK_FRONT_REMOVE_PICTURE, ID_JK_FRONT_TEXT_AND_PICTURE,
     ID_JK_FRONT_FRAME, ID_JK_FRONT_BACKGROUND},
    {CCoverLayout::kAreaBack, ID_JK_BACK_INSERT_PICTURE, ID_JK_BACK_REMOVE_PICTURE, ID_JK_BACK_TEXT_AND_PICTURE,
     ID_JK_BACK_FRAME, ID_JK_BACK_BACKGROUND},
    {CCoverLayout::kAreaLabel, ID_JK_LABEL_INSERT_PICTURE, ID_JK_LABEL_REMOVE_PICTURE, ID_JK_LABEL_TEXT_AND_PICTURE,
     ID_JK_LABEL_FRAME, ID_JK_LABEL_BACKGROUND},
};

// Finds the row of an area by linear search. An area not in the table gets the label's items, so
// it never yields a null reference.
const SAreaMenu& AreaMenu(int area)
{
    for (const SAreaMenu& menu : kAreaMenus)
        if (menu.area == area)
            return menu;
    // The fallback for an unknown area: the label's row.
    return kAreaMenus[2];
}

// The items only one area's menu has: each sets a member of the layout to a
// value, or toggles it.
constexpr int kToggle = -1;
// A pointer to an int member of the layout lets one loop in OnAreaMainPopup serve every
// area-specific item, with no case per id.
struct SAreaOption
{
    int area;
    int id;
    // The layout member the item writes. Every member listed here is an int used as a flag or an
    // alignment value.
    int CCoverLayout::*member;
    // kToggle (-1) flips the member between 0 and 1; any other value is assigned. For example,
    // ID_JK_BACK_BOTTOM sets m_nBackListVAlign to kAlignBottom.
    int value;
};

// Both picture-spine items write the same member, 0 or 1. The back menu checks "Nur Rückseite" for
// every value other than 1.
constexpr SAreaOption kAreaOptions[] = {
    {CCoverLayout::kAreaFront, ID_JK_FRONT_ARTIST, &CCoverLayout::m_bFrontShowArtist, kToggle},
    {CCoverLayout::kAreaFront, ID_JK_FRONT_TITLE, &CCoverLayout::m_bFrontShowTitle, kToggle},
    {CCoverLayout::kAreaBack, ID_JK_BACK_TOP, &CCoverLayout::m_nBackListVAlign, kAlignTop},
    {CCoverLayout::kAreaBack, ID_JK_BACK_BOTTOM, &CCoverLayout::m_nBackListVAlign, kAlignBottom},
    {CCoverLayout::kAreaBack, ID_JK_BACK_VCENTRE, &CCoverLayout::m_nBackListVAlign, kAlignCentre},
    {CCoverLayout::kAreaBack, ID_JK_BACK_LEFT, &CCoverLayout::m_nBackListHAlign, kAlignLeft},
    {CCoverLayout::kAreaBack, ID_JK_BACK_RIGHT, &CCoverLayout::m_nBackListHAlign, kAlignRight},
    {CCoverLayout::kAreaBack, ID_JK_BACK_HCENTRE, &CCoverLayout::m_nBackListHAlign, kAlignCentre},
    {CCoverLayout::kAreaBack, ID_JK_BACK_PICTURE_BACK, &CCoverLayout::m_bBackPictureSpines, 0},
    {CCoverLayout::kAreaBack, ID_JK_BACK_PICTURE_SPINES, &CCoverLayout::m_bBackPictureSpines, 1},
};

// The area whose menu holds the command; none for another command.
int AreaOfCommand(int id)
{
    // Looks first at the shared items of each area, then at the area-specific options. The first
    // match gives the area.
    for (const SAreaMenu& menu : kAreaMenus)
        for (int item : {menu.insertPicture, menu.removePicture, menu.textAndPicture, menu.frame, menu.background})
            if (item == id)
                return menu.area;
    // Only reached when no shared item matched, so an id in both tables would count as a shared
    // item.
    for (const SAreaOption& option : kAreaOptions)
        if (option.id == id)
            return option.area;
    // RunPopupCommand takes kAreaNone to mean the id belongs to no area menu and goes on testing
    // other ranges.
    return CCoverLayout::kAreaNone;
}

// The picture items of an area's menu, and its text-and-picture and colour
// items.
void AppendPictureItems(wxMenu* menu, const SAreaMenu& items, bool hasPicture)
{
    // Insert is always enabled. Remove is enabled only while the area's picture flag is set.
    menu->Append(items.insertPicture, U("&Grafik einfügen..."));
    menu->Append(items.removePicture, U("Grafik &entfernen"));
    menu->Enable(items.removePicture, hasPicture);
}

// Appends the text-and-picture check, then a separator, then the frame and background colour
// items. The front, back and label menus all end with this part.
void AppendTextAndColourItems(wxMenu* menu, const SAreaMenu& items, bool textAndPicture)
{
    AppendCheck(menu, items.textAndPicture, "&Text und Grafik", textAndPicture);
    menu->AppendSeparator();
    menu->Append(items.frame, U("&Rahmen..."));
    menu->Append(items.background, U("Hinter&grund..."));
}
} // namespace

// ---- showing a popup -------------------------------------------------------------

void CJackoraView::ShowPopup(EPopup popup)
{
    // Recorded before building, so the open popup is noted even when BuildPopup gives no menu.
    m_nOpenPopup = popup;
    // The unique_ptr owns the menu and its submenus; wxWidgets deletes appended submenus with
    // their parent. The menu lives only until this method returns.
    std::unique_ptr<wxMenu> menu(BuildPopup(popup));
    // No menu when there is no layout, when the clicked column is out of range, or when no text
    // box is selected. Nothing is shown then.
    if (!menu)
        return;
    // The runner replaces the modal display. A nonzero id it returns goes straight to
    // RunPopupCommand, without the menu-event path through OnPopupCommand.
    if (m_PopupRunner)
    {
        if (const int id = m_PopupRunner(popup, *menu))
            RunPopupCommand(id);
        return;
    }
    // Modal: it returns after the menu closes, and the chosen item arrives as a menu event. This
    // is why the WorkOn methods can invalidate right after ShowPopup.
    PopupMenu(menu.get());
}

// Builds a fresh menu from the layout's current values, so check marks and enabled states match
// the moment of opening. The caller owns the result, which is null in the cases ShowPopup skips.
wxMenu* CJackoraView::BuildPopup(EPopup popup)
{
    if (!m_pLayout)
        return nullptr;
    CCoverLayout& l = *m_pLayout;
    // Allocated before the switch. The branches that give up delete it themselves before returning
    // null.
    auto* menu = new wxMenu;
    switch (popup)
    {
    case kSpinePopup:
    {
        // m_nPopupSpine is set by WorkOnBorder before the popup is shown: 0 means the left spine,
        // any other value the right.
        const bool left = m_nPopupSpine == 0;
        const CCoverTextStyle& style = left ? l.m_LeftSpineStyle : l.m_RightSpineStyle;
        const bool artistTitle = (left ? l.m_bLeftSpineArtistTitle : l.m_bRightSpineArtistTitle) != 0;
        menu->Append(ID_JK_SPINE_EDIT_TEXT, U("Editiere &Text..."));
        // Editing the text is disabled while the spine's artist-title flag is set.
        menu->Enable(ID_JK_SPINE_EDIT_TEXT, !artistTitle);
        AppendCheck(menu, ID_JK_SPINE_ARTIST_TITLE, "'&Interpret - Titel'", artistTitle);
        menu->AppendSeparator();
        menu->Append(ID_JK_SPINE_FONT, U("&Schriftart..."));
        AppendCheck(menu, ID_JK_SPINE_TRANSPARENT, "&Texttransparenz", IsTransparent(style));
        menu->Append(ID_JK_SPINE_TEXT_COLOUR, U("&Textfarbe..."));
        menu->Append(ID_JK_SPINE_TEXT_BACKGROUND, U("Text&hintergrund..."));
        menu->AppendSeparator();
        AppendCheck(menu, ID_JK_SPINE_TOP, "&Oben", style.m_nVAlign == kAlignTop);
        AppendCheck(menu, ID_JK_SPINE_BOTTOM, "&Unten", style.m_nVAlign == kAlignBottom);
        // Centre is checked for any value other than top or bottom, so exactly one of the three
        // items carries a mark.
        AppendCheck(menu, ID_JK_SPINE_CENTRE, "&Zentriert",
                    style.m_nVAlign != kAlignTop && style.m_nVAlign != kAlignBottom);
        menu->AppendSeparator();
        AppendCheck(menu, ID_JK_SPINE_BOTH, "Ändere beide &Randtexte", l.m_bChangeBothSpines != 0);
        menu->Append(ID_JK_SPINE_EQUALIZE, U("Randtexte &gleichsetzen"));
        menu->AppendSeparator();
        menu->Append(ID_JK_SPINE_FRAME, U("&Rahmenfarbe..."));
        menu->Append(ID_JK_SPINE_BACKGROUND, U("Hinter&grundfarbe..."));
        break;
    }
    case kColumnPopup:
    {
        // The index comes from a header click. An index outside the columns gives no menu, and the
        // built menu is deleted first.
        if (m_nClickedColumn < 0 || m_nClickedColumn >= static_cast<int>(l.m_Columns.size()))
        {
            delete menu;
            return nullptr;
        }
        const CCoverColumn& column = l.m_Columns[m_nClickedColumn];
        auto* types = new wxMenu;
        auto* added = new wxMenu;
        // Each column type appears twice: in the type submenu under its typeItem id, and in the
        // new-column submenu under its newItem id. Both check the clicked column's current type.
        // User-field types take their text from the catalog captions.
        for (const SCoverColumnType& entry : CoverColumnTypes())
        {
            const int field = CoverColumnUserField(entry.type);
            const wxString text = field >= 0 ? CoverUserFieldItemText(field, m_UserFieldCaptions) : U(entry.text);
            // Compares the type after passing the column's stored value through CoverColumnTypeOf,
            // not the raw m_nType.
            const bool checked = CoverColumnTypeOf(column.m_nType).type == entry.type;
            types->AppendCheckItem(entry.typeItem, text);
            types->Check(entry.typeItem, checked);
            added->AppendCheckItem(entry.newItem, text);
            added->Check(entry.newItem, checked);
        }
        menu->AppendSubMenu(types, U("Spaltent&yp"));
        wxMenuItem* addItem = menu->AppendSubMenu(added, U("&Neue Spalte"));
        // With 10 columns, for example, the whole new-column submenu is greyed out.
        addItem->Enable(l.m_Columns.size() < kMaxColumns);
        menu->Append(ID_JK_COL_DELETE, U("&Lösche Spalte"));
        // Deleting is disabled while only one column is left, so the menu never empties the list.
        // OnBackpopup checks this again.
        menu->Enable(ID_JK_COL_DELETE, l.m_Columns.size() != 1);
        menu->AppendSeparator();
        AppendCheck(menu, ID_JK_COL_TRANSPARENT, "&Texttransparenz", IsTransparent(column.m_Style));
        menu->Append(ID_JK_COL_FONT, U("&Schriftart..."));
        menu->Append(ID_JK_COL_TEXT_COLOUR, U("&Textfarbe..."));
        menu->Append(ID_JK_COL_TEXT_BACKGROUND, U("Text&hintergrund..."));
        menu->AppendSeparator();
        const int align = column.m_Style.m_nHAlign;
        AppendCheck(menu, ID_JK_COL_LEFT, "&Links", align == kAlignLeft);
        AppendCheck(menu, ID_JK_COL_RIGHT, "&Rechts", align == kAlignRight);
        // Centre takes every alignment that is not left, right or append, so exactly one of the
        // four items carries a mark.
        AppendCheck(menu, ID_JK_COL_CENTRE, "&Zentriert",
                    align != kAlignLeft && align != kAlignRight && align != kAlignAppend);
        AppendCheck(menu, ID_JK_COL_APPEND, "&Anhängen", align == kAlignAppend);
        // The first column has nothing before it to append to.
        menu->Enable(ID_JK_COL_APPEND, m_nClickedColumn != 0);
        menu->AppendSeparator();
        AppendCheck(menu, ID_JK_COL_ALL, "Än&dere alle Spalten", l.m_bChangeAllColumns != 0);
        break;
    }
    case kBackPopup:
    {
        auto* vertical = new wxMenu;
        AppendCheck(vertical, ID_JK_BACK_TOP, "&Oben", l.m_nBackListVAlign == kAlignTop);
        AppendCheck(vertical, ID_JK_BACK_BOTTOM, "&Unten", l.m_nBackListVAlign == kAlignBottom);
        AppendCheck(vertical, ID_JK_BACK_VCENTRE, "&Zentriert",
                    l.m_nBackListVAlign != kAlignTop && l.m_nBackListVAlign != kAlignBottom);
        auto* horizontal = new wxMenu;
        AppendCheck(horizontal, ID_JK_BACK_LEFT, "&Links", l.m_nBackListHAlign == kAlignLeft);
        AppendCheck(horizontal, ID_JK_BACK_RIGHT, "&Rechts", l.m_nBackListHAlign == kAlignRight);
        AppendCheck(horizontal, ID_JK_BACK_HCENTRE, "&Zentriert",
                    l.m_nBackListHAlign != kAlignLeft && l.m_nBackListHAlign != kAlignRight);
        menu->AppendSubMenu(vertical, U("&Vertikal"));
        menu->AppendSubMenu(horizontal, U("&Horizontal"));
        menu->AppendSeparator();
        const SAreaMenu& items = AreaMenu(CCoverLayout::kAreaBack);
        AppendPictureItems(menu, items, l.m_bBackPicture != 0);
        // Checked for every value but 1; the spines item is checked only for exactly 1.
        AppendCheck(menu, ID_JK_BACK_PICTURE_BACK, "Nur &Rückseite", l.m_bBackPictureSpines != 1);
        // In a wx menu label, "&&" shows one literal ampersand rather than marking a mnemonic.
        AppendCheck(menu, ID_JK_BACK_PICTURE_SPINES, "Rückseite && &Seitenbereiche", l.m_bBackPictureSpines == 1);
        AppendTextAndColourItems(menu, items, l.m_bBackTextAndPicture != 0);
        break;
    }
    case kFrontPopup:
    {
        AppendCheck(menu, ID_JK_FRONT_ARTIST, "&Interpret", l.m_bFrontShowArtist != 0);
        AppendCheck(menu, ID_JK_FRONT_TITLE, "&CD Titel", l.m_bFrontShowTitle != 0);
        menu->AppendSeparator();
        const SAreaMenu& items = AreaMenu(CCoverLayout::kAreaFront);
        AppendPictureItems(menu, items, l.m_bFrontPicture != 0);
        AppendTextAndColourItems(menu, items, l.m_bFrontTextAndPicture != 0);
        break;
    }
    case kArtistTitlePopup:
    {
        // m_bPopupTitle is set by WorkOnArtistTitle from the element under the pointer; false
        // means the artist.
        const CCoverTextStyle& style = m_bPopupTitle ? l.m_FrontTitleStyle : l.m_FrontArtistStyle;
        AppendCheck(menu, ID_JK_AT_TRANSPARENT, "&Texttransparenz", IsTransparent(style));
        menu->Append(ID_JK_AT_FONT, U("&Schriftart..."));
        menu->Append(ID_JK_AT_TEXT_COLOUR, U("&Textfarbe..."));
        menu->Append(ID_JK_AT_TEXT_BACKGROUND, U("Text&hintergrund..."));
        menu->AppendSeparator();
        auto* horizontal = new wxMenu;
        const int h = style.m_nHAlign;
        AppendCheck(horizontal, ID_JK_AT_LEFT, "&Links", h == kAlignLeft);
        AppendCheck(horizontal, ID_JK_AT_RIGHT, "&Rechts", h == kAlignRight);
        // Centre excludes the free alignment. Choosing Frei... opens the free-position dialog in
        // OnFrontPopup.
        AppendCheck(horizontal, ID_JK_AT_HCENTRE, "&Zentriert", h != kAlignLeft && h != kAlignRight && h != kAlignFree);
        AppendCheck(horizontal, ID_JK_AT_HFREE, "&Frei...", h == kAlignFree);
        auto* vertical = new wxMenu;
        const int v = style.m_nVAlign;
        AppendCheck(vertical, ID_JK_AT_TOP, "&Oben", v == kAlignTop);
        AppendCheck(vertical, ID_JK_AT_BOTTOM, "&Unten", v == kAlignBottom);
        AppendCheck(vertical, ID_JK_AT_VCENTRE, "&Zentriert", v != kAlignTop && v != kAlignBottom && v != kAlignFree);
        AppendCheck(vertical, ID_JK_AT_VFREE, "&Frei...", v == kAlignFree);
        menu->AppendSubMenu(horizontal, U("&Horizontal"));
        menu->AppendSubMenu(vertical, U("&Vertikal"));
        break;
    }
    // The label menu has only the items every area shares.
    case kLabelPopup:
        AppendPictureItems(menu, AreaMenu(CCoverLayout::kAreaLabel), l.m_bLabelPicture != 0);
        AppendTextAndColourItems(menu, AreaMenu(CCoverLayout::kAreaLabel), l.m_bLabelTextAndPicture != 0);
        break;
    case kTextBoxPopup:
    {
        // The text box menu works on the layout's selected box. Without one there is no menu.
        const CCoverTextBox* box = l.m_pSelectedTextBox;
        if (!box)
        {
            delete menu;
            return nullptr;
        }
        const CCoverTextStyle& style = box->m_Style;
        menu->Append(ID_JK_TB_EDIT_TEXT, U("&Editiere Text..."));
        // Only free-text boxes can be edited here. Title and artist boxes get their lines from the
        // CD.
        menu->Enable(ID_JK_TB_EDIT_TEXT, box->m_nKind == CCoverTextBox::kFreeText);
        menu->AppendSeparator();
        AppendCheck(menu, ID_JK_TB_TEXT_TRANSPARENT, "&Texttransparenz", IsTransparent(style));
        menu->Append(ID_JK_TB_FONT, U("&Schriftart..."));
        menu->Append(ID_JK_TB_TEXT_COLOUR, U("&Textfarbe..."));
        menu->Append(ID_JK_TB_TEXT_BACKGROUND, U("Text&hintergrund..."));
        auto* horizontal = new wxMenu;
        const int h = style.m_nHAlign;
        AppendCheck(horizontal, ID_JK_TB_LEFT, "&Links", h == kAlignLeft);
        AppendCheck(horizontal, ID_JK_TB_RIGHT, "&Rechts", h == kAlignRight);
        AppendCheck(horizontal, ID_JK_TB_HCENTRE, "&Zentriert", h != kAlignLeft && h != kAlignRight);
        auto* vertical = new wxMenu;
        const int v = style.m_nVAlign;
        AppendCheck(vertical, ID_JK_TB_TOP, "&Oben", v == kAlignTop);
        AppendCheck(vertical, ID_JK_TB_BOTTOM, "&Unten", v == kAlignBottom);
        AppendCheck(vertical, ID_JK_TB_VCENTRE, "&Zentriert", v != kAlignTop && v != kAlignBottom);
        menu->AppendSubMenu(horizontal, U("&Horizontal"));
        menu->AppendSubMenu(vertical, U("&Vertikal"));
        menu->AppendSeparator();
        AppendCheck(menu, ID_JK_TB_BOX_TRANSPARENT, "&Boxtransparenz", box->m_bTransparent != 0);
        menu->Append(ID_JK_TB_FRAME, U("&Rahmen..."));
        menu->Append(ID_JK_TB_BACKGROUND, U("&Hintergrund..."));
        // The frame and background colours are greyed out while the box is transparent.
        menu->Enable(ID_JK_TB_FRAME, !box->m_bTransparent);
        menu->Enable(ID_JK_TB_BACKGROUND, !box->m_bTransparent);
        menu->AppendSeparator();
        menu->Append(ID_JK_TB_REMOVE, U("Textbox &entfernen"));
        break;
    }
    // Offered after a rubber band. OnTextBoxMain places the new box at m_NewBoxRect.
    case kNewBoxPopup:
        menu->Append(ID_JK_NEW_TEXT, U("&Text..."));
        menu->Append(ID_JK_NEW_TITLE, U("&CD Titel"));
        menu->Append(ID_JK_NEW_ARTIST, U("&Interpret"));
        break;
    }
    return menu;
}

// Null for kAreaNone; otherwise a pointer to the area's client rectangle inside the layout. Needs
// m_pLayout to be set.
wxRect* CJackoraView::ActiveAreaRect(int area) const
{
    return area == CCoverLayout::kAreaNone ? nullptr : &m_pLayout->AreaFields(area).clientRect;
}

void CJackoraView::WorkOnBorder()
{
    // Any active element other than the left spine picks the right spine.
    m_nPopupSpine = ElementOfClientRect(*m_pLayout, m_pLayout->m_pActiveRect) == ECoverElement::LeftSpine ? 0 : 1;
    // ShowPopup is modal, so the spines are invalidated after the chosen command has run.
    ShowPopup(kSpinePopup);
    // Both spines are redrawn, because "Ändere beide Randtexte" can change the spine that was not
    // clicked.
    MyInvalidateRect(&m_pLayout->m_rcLeftSpine, false);
    MyInvalidateRect(&m_pLayout->m_rcRightSpine, false);
}

void CJackoraView::WorkOnBack()
{
    ShowPopup(kBackPopup);
    // The spines are invalidated with the back, because the back's picture can cover the spines
    // when the spines option is on.
    MyInvalidateRect(&m_pLayout->m_rcBack, false);
    MyInvalidateRect(&m_pLayout->m_rcLeftSpine, false);
    MyInvalidateRect(&m_pLayout->m_rcRightSpine, false);
}

void CJackoraView::WorkOnFront()
{
    ShowPopup(kFrontPopup);
    MyInvalidateRect(&m_pLayout->m_rcFront, false);
}

void CJackoraView::WorkOnArtistTitle()
{
    // The front title picks the title style; every other active element picks the artist.
    m_bPopupTitle = ElementOfClientRect(*m_pLayout, m_pLayout->m_pActiveRect) == ECoverElement::FrontTitle;
    ShowPopup(kArtistTitlePopup);
    MyInvalidateRect(&m_pLayout->m_rcFront, false);
}

void CJackoraView::WorkOnLabel()
{
    ShowPopup(kLabelPopup);
    MyInvalidateRect(&m_pLayout->m_rcLabel, false);
}

void CJackoraView::WorkOnTextBox()
{
    // No invalidation here: OnTBPopup redraws the whole view itself after any of its commands.
    ShowPopup(kTextBoxPopup);
}

// ---- commands ------------------------------------------------------------------------

void CJackoraView::OnPopupCommand(wxCommandEvent& event)
{
    // Commands are also skipped while no layout is set, so a later handler may take them.
    const int id = event.GetId();
    // The frame's own commands share the range; they pass on.
    if ((id >= 22891 && id <= 22898) || id == 22908 || (id >= 22925 && id <= 22932) || id == 22941 || !m_pLayout)
    {
        event.Skip();
        return;
    }
    // Every other id goes through the same dispatcher that the test runner uses.
    RunPopupCommand(id);
}

// Sends an id to the handler of its menu by testing ranges in a fixed order: spine, column, the
// area menus, artist and title, text box, new box. An id that matches nothing is ignored.
void CJackoraView::RunPopupCommand(int id)
{
    if (!m_pLayout)
        return;
    // The frame and background items of the spine are tested in the next branch, apart from this
    // range.
    if (id >= ID_JK_SPINE_EDIT_TEXT && id <= ID_JK_SPINE_EQUALIZE)
        OnBorderpopup(id);
    else if (id == ID_JK_SPINE_FRAME || id == ID_JK_SPINE_BACKGROUND)
        OnBorderpopup(id);
    else if ((id >= ID_JK_COL_DELETE && id <= 22848) || id == 22862 || id == 22865 || id == ID_JK_COL_NEW_FREE ||
             id == ID_JK_COL_TYPE_FREE)
        OnBackpopup(id);
    else if (const int area = AreaOfCommand(id); area != CCoverLayout::kAreaNone)
        OnAreaMainPopup(area, id);
    else if ((id >= ID_JK_AT_TRANSPARENT && id <= ID_JK_AT_VCENTRE) || id == ID_JK_AT_HFREE || id == ID_JK_AT_VFREE)
        OnFrontPopup(id);
    else if ((id >= ID_JK_TB_TEXT_TRANSPARENT && id <= ID_JK_TB_REMOVE) || id == ID_JK_TB_EDIT_TEXT ||
             id == ID_JK_TB_FRAME || id == ID_JK_TB_BACKGROUND || id == ID_JK_TB_BOX_TRANSPARENT)
        OnTBPopup(id);
    else if (id == ID_JK_NEW_TEXT || id == ID_JK_NEW_TITLE || id == ID_JK_NEW_ARTIST)
        OnTextBoxMain(id);
}

// Font effects are turned off in the dialog. The font is written only on OK, but the whole view is
// invalidated either way. The result is what callers use as their "changed".
bool CJackoraView::CreateFontDlg(SCoverLogFont* font)
{
    wxFontData data;
    // The dialog opens on the current font, converted from the layout's own font record.
    data.SetInitialFont(CoverFontToWx(*font));
    data.EnableEffects(false);
    wxFontDialog dialog(this, data);
    const bool ok = dialog.ShowModal() == wxID_OK;
    if (ok)
        CoverFontFromWx(dialog.GetFontData().GetChosenFont(), *font);
    MyInvalidateRect(nullptr, false);
    return ok;
}

// Opens the full colour chooser on the current colour. The COLORREF is converted to wxColour and
// back, and stays untouched on cancel.
bool CJackoraView::CreateColorDlg(COLORREF* colour)
{
    wxColourData data;
    data.SetChooseFull(true);
    data.SetColour(CoverColour(*colour));
    wxColourDialog dialog(this, &data);
    const bool ok = dialog.ShowModal() == wxID_OK;
    if (ok)
        *colour = CoverColorRef(dialog.GetColourData().GetColour());
    MyInvalidateRect(nullptr, false);
    return ok;
}

// The references below pick the popup's spine and its partner once. Each case then writes the
// spine and, while both spines are coupled, mirrors the value to the partner.
void CJackoraView::OnBorderpopup(int id)
{
    CCoverLayout& l = *m_pLayout;
    const bool left = m_nPopupSpine == 0;
    CCoverTextStyle& style = left ? l.m_LeftSpineStyle : l.m_RightSpineStyle;
    CCoverTextStyle& other = left ? l.m_RightSpineStyle : l.m_LeftSpineStyle;
    int& flag = left ? l.m_bLeftSpineArtistTitle : l.m_bRightSpineArtistTitle;
    int& otherFlag = left ? l.m_bRightSpineArtistTitle : l.m_bLeftSpineArtistTitle;
    int& editedLast = left ? l.m_bLeftSpineEditedLast : l.m_bRightSpineEditedLast;
    int& otherEditedLast = left ? l.m_bRightSpineEditedLast : l.m_bLeftSpineEditedLast;
    COLORREF& frame = left ? l.m_crLeftSpineFrame : l.m_crRightSpineFrame;
    COLORREF& otherFrame = left ? l.m_crRightSpineFrame : l.m_crLeftSpineFrame;
    COLORREF& background = left ? l.m_crLeftSpineBackground : l.m_crRightSpineBackground;
    COLORREF& otherBackground = left ? l.m_crRightSpineBackground : l.m_crLeftSpineBackground;
    // Read before the switch, so toggling the coupling itself mirrors nothing in the same call.
    const bool both = l.m_bChangeBothSpines != 0;
    // True unless a dialog is cancelled or the id is unknown. EndPopup uses it to decide whether
    // to announce a change.
    bool changed = true;
    switch (id)
    {
    case ID_JK_SPINE_EDIT_TEXT:
    {
        CCoverEnterStringDlg dialog(&style.m_strText, this);
        // The text is copied to the other spine only after OK.
        changed = dialog.ShowModal() == wxID_OK;
        if (changed && both)
            other.m_strText = style.m_strText;
        break;
    }
    case ID_JK_SPINE_ARTIST_TITLE:
        // Flips between 0 and 1. The layout-wide m_bSpineArtistTitle takes the same value, and
        // this spine is marked as the one edited last.
        flag = flag ? 0 : 1;
        l.m_bSpineArtistTitle = flag;
        editedLast = 1;
        otherEditedLast = 0;
        if (both)
            otherFlag = flag;
        break;
    case ID_JK_SPINE_FONT:
        changed = CreateFontDlg(&style.m_Font);
        if (changed && both)
            other.m_Font = style.m_Font;
        break;
    case ID_JK_SPINE_TRANSPARENT:
        ToggleBkMode(style);
        if (both)
            other.m_nBkMode = style.m_nBkMode;
        break;
    case ID_JK_SPINE_TOP:
    case ID_JK_SPINE_BOTTOM:
    case ID_JK_SPINE_CENTRE:
        style.m_nVAlign = id == ID_JK_SPINE_TOP ? kAlignTop : id == ID_JK_SPINE_BOTTOM ? kAlignBottom : kAlignCentre;
        if (both)
            other.m_nVAlign = style.m_nVAlign;
        break;
    case ID_JK_SPINE_TEXT_COLOUR:
        changed = CreateColorDlg(&style.m_crText);
        if (changed && both)
            other.m_crText = style.m_crText;
        break;
    case ID_JK_SPINE_TEXT_BACKGROUND:
        changed = CreateColorDlg(&style.m_crBackground);
        if (changed && both)
            other.m_crBackground = style.m_crBackground;
        break;
    case ID_JK_SPINE_BOTH:
        // When coupling is switched on, this spine takes the other's flag and becomes the last
        // edited. For example, left flag 1 and right 0, opened on the left: the left becomes 0.
        l.ToggleBothSpines();
        if (l.m_bChangeBothSpines)
        {
            flag = otherFlag;
            editedLast = 1;
            otherEditedLast = 0;
        }
        break;
    case ID_JK_SPINE_EQUALIZE:
        // Copies the whole style, including text, font, colours and alignment. The artist-title
        // flags and the frame and background colours are separate members and stay as they are.
        other = style;
        break;
    case ID_JK_SPINE_FRAME:
        changed = CreateColorDlg(&frame);
        if (changed && both)
            otherFrame = frame;
        break;
    case ID_JK_SPINE_BACKGROUND:
        changed = CreateColorDlg(&background);
        if (changed && both)
            otherBackground = background;
        break;
    default:
        // Unknown ids change nothing, but the spines are still redrawn and the popup ended.
        changed = false;
        break;
    }
    MyInvalidateRect(&l.m_rcLeftSpine, false);
    MyInvalidateRect(&l.m_rcRightSpine, false);
    // Frees the right button and announces the change if there was one.
    EndPopup(changed);
}

// Needs a valid m_nClickedColumn, which OnBackpopup checks first. The text is an empty string for
// all but the free type.
void CJackoraView::SetColumnTypeFromMenuID(int id, const wxString& text)
{
    CCoverColumn& column = m_pLayout->m_Columns[m_nClickedColumn];
    column.m_nType = CoverColumnTypeFromMenuId(id);
    column.m_Style.m_strText = text;
    // Only marks the header. It is rebuilt when the view next acts on this flag.
    m_bRebuildHeader = true;
    MyInvalidateRect(&m_pLayout->m_rcBack, false);
}

void CJackoraView::AddColumnFromMenuID(int id, const wxString& text)
{
    // A new column is left-aligned and carries the text entered for it.
    CCoverColumn column(CoverColumnTypeFromMenuId(id), kAlignLeft, 5.0 / 14.0);
    column.m_Style.m_strText = text;
    std::vector<CCoverColumn>& columns = m_pLayout->m_Columns;
    // Inserted right after the clicked column. With 3 columns and column 1 clicked, the new one
    // becomes index 2 and the old index 2 becomes 3.
    columns.insert(columns.begin() + m_nClickedColumn + 1, column);
    m_bRebuildHeader = true;
    MyInvalidateRect(&m_pLayout->m_rcBack, false);
}

// The alignment comes from the menu id. With "Ändere alle Spalten" every column gets it, otherwise
// only the clicked one.
void CJackoraView::SetXAlignmentFromMenuID(int id)
{
    const int align = CoverColumnAlignmentFromMenuId(id);
    std::vector<CCoverColumn>& columns = m_pLayout->m_Columns;
    if (m_pLayout->m_bChangeAllColumns)
    {
        // The first column has nothing to append to and keeps its own.
        for (size_t i = align == kAlignAppend ? 1 : 0; i < columns.size(); ++i)
            columns[i].m_Style.m_nHAlign = align;
    }
    else
        columns[m_nClickedColumn].m_Style.m_nHAlign = align;
}

// The right button is freed first, so the early returns below leave it free too. Those returns
// skip both the redraw and Changed.
void CJackoraView::OnBackpopup(int id)
{
    std::vector<CCoverColumn>& columns = m_pLayout->m_Columns;
    m_bRButtonBusy = false;
    // The header click can give any index, so it is checked against the current columns.
    if (m_nClickedColumn < 0 || m_nClickedColumn >= static_cast<int>(columns.size()))
        return;
    CCoverColumn& column = columns[m_nClickedColumn];
    const bool all = m_pLayout->m_bChangeAllColumns != 0;
    bool changed = true;
    // The type and new-column items come from the CoverColumnTypes table, not from fixed ids. So
    // they are found by lookup before the switch and handled in its default branch.
    const bool isNewItem = [id]
    {
        for (const SCoverColumnType& entry : CoverColumnTypes())
            if (entry.newItem == id)
                return true;
        return false;
    }();
    const bool isTypeItem = [id]
    {
        for (const SCoverColumnType& entry : CoverColumnTypes())
            if (entry.typeItem == id)
                return true;
        return false;
    }();
    switch (id)
    {
    case ID_JK_COL_DELETE:
        // The last column is never deleted, even when the item is reached without the menu.
        if (columns.size() <= 1)
            return;
        columns.erase(columns.begin() + m_nClickedColumn);
        // Keeps the index in range. Deleting index 2 of 3 leaves 2 columns and sets the index to
        // 1.
        m_nClickedColumn = std::min(m_nClickedColumn, static_cast<int>(columns.size()) - 1);
        m_bRebuildHeader = true;
        break;
    case ID_JK_COL_TRANSPARENT:
        ToggleBkMode(column.m_Style);
        // The toggled mode is copied to all columns, so they end up with one mode whatever they
        // had before.
        if (all)
            for (CCoverColumn& each : columns)
                each.m_Style.m_nBkMode = column.m_Style.m_nBkMode;
        break;
    case ID_JK_COL_FONT:
        changed = CreateFontDlg(&column.m_Style.m_Font);
        if (changed && all)
            for (CCoverColumn& each : columns)
                each.m_Style.m_Font = column.m_Style.m_Font;
        break;
    case ID_JK_COL_TEXT_COLOUR:
        changed = CreateColorDlg(&column.m_Style.m_crText);
        if (changed && all)
            for (CCoverColumn& each : columns)
                each.m_Style.m_crText = column.m_Style.m_crText;
        break;
    case ID_JK_COL_TEXT_BACKGROUND:
        changed = CreateColorDlg(&column.m_Style.m_crBackground);
        if (changed && all)
            for (CCoverColumn& each : columns)
                each.m_Style.m_crBackground = column.m_Style.m_crBackground;
        break;
    case ID_JK_COL_LEFT:
    case ID_JK_COL_RIGHT:
    case ID_JK_COL_CENTRE:
    case ID_JK_COL_APPEND:
        // The first column has nothing to append to.
        if (id == ID_JK_COL_APPEND && m_nClickedColumn == 0 && !all)
            return;
        SetXAlignmentFromMenuID(id);
        break;
    case ID_JK_COL_ALL:
        m_pLayout->ToggleAllColumns();
        break;
    case ID_JK_COL_NEW_FREE:
    {
        // The free new column is checked against the cap before its dialog opens.
        if (columns.size() >= kMaxColumns)
            return;
        wxString text;
        CCoverEnterStringDlg dialog(&text, this);
        // A cancelled dialog adds no column.
        changed = dialog.ShowModal() == wxID_OK;
        if (changed)
            AddColumnFromMenuID(id, text);
        break;
    }
    case ID_JK_COL_TYPE_FREE:
    {
        wxString text;
        CCoverEnterStringDlg dialog(&text, this);
        changed = dialog.ShowModal() == wxID_OK;
        if (changed)
            SetColumnTypeFromMenuID(id, text);
        break;
    }
    default:
        // A new-column item at the cap falls through to "no change", because new items are not
        // type items.
        if (isNewItem && columns.size() < kMaxColumns)
            AddColumnFromMenuID(id, wxString());
        else if (isTypeItem)
            SetColumnTypeFromMenuID(id, wxString());
        else
            changed = false;
        break;
    }
    // The back is redrawn after every command that did not return early.
    MyInvalidateRect(&m_pLayout->m_rcBack, false);
    if (changed)
        Changed();
}

// One handler for the front, back and label menus. The area comes from AreaOfCommand, and the
// area's row of ids picks the action.
void CJackoraView::OnAreaMainPopup(int area, int id)
{
    CCoverLayout& l = *m_pLayout;
    const SAreaMenu& items = AreaMenu(area);
    CCoverLayout::SAreaFields fields = l.AreaFields(area);
    bool changed = true;
    // The layout does the picture work with the view as parent window. changed stays true here,
    // whatever the layout did.
    if (id == items.insertPicture)
        l.InsertPicture(area, this);
    else if (id == items.removePicture)
        l.RemovePicture(area);
    else if (id == items.textAndPicture)
        fields.textAndPicture = fields.textAndPicture ? 0 : 1;
    else if (id == items.frame)
        changed = CreateColorDlg(&fields.frame);
    else if (id == items.background)
        changed = CreateColorDlg(&fields.background);
    else
    {
        // Reached only for area-specific ids. changed becomes true only when one of them matches.
        changed = false;
        for (const SAreaOption& option : kAreaOptions)
            if (option.id == id)
            {
                int& member = l.*option.member;
                // For example, ID_JK_FRONT_ARTIST with m_bFrontShowArtist at 1 sets it to 0, and
                // with any other value sets it to 1.
                member = option.value == kToggle ? (member ? 0 : 1) : option.value;
                changed = true;
            }
    }
    // The whole view is redrawn, since a picture can reach past the area's own rectangle.
    MyInvalidateRect(nullptr, false);
    EndPopup(changed);
}

void CJackoraView::OnFrontPopup(int id)
{
    CCoverLayout& l = *m_pLayout;
    // The title's or the artist's style, as WorkOnArtistTitle chose it.
    CCoverTextStyle& style = m_bPopupTitle ? l.m_FrontTitleStyle : l.m_FrontArtistStyle;
    bool changed = true;
    switch (id)
    {
    case ID_JK_AT_TRANSPARENT:
        ToggleBkMode(style);
        break;
    case ID_JK_AT_FONT:
        changed = CreateFontDlg(&style.m_Font);
        break;
    case ID_JK_AT_TEXT_COLOUR:
        changed = CreateColorDlg(&style.m_crText);
        break;
    case ID_JK_AT_TEXT_BACKGROUND:
        changed = CreateColorDlg(&style.m_crBackground);
        break;
    case ID_JK_AT_LEFT:
        style.m_nHAlign = kAlignLeft;
        break;
    case ID_JK_AT_RIGHT:
        style.m_nHAlign = kAlignRight;
        break;
    case ID_JK_AT_HCENTRE:
        style.m_nHAlign = kAlignCentre;
        break;
    case ID_JK_AT_HFREE:
    {
        // The free alignment stays also when the position is not changed.
        style.m_nHAlign = kAlignFree;
        // The dialog edits the title's or the artist's X position in place. Its result is ignored,
        // so the command always counts as a change.
        CCoverFreeValueDlg dialog(m_bPopupTitle ? &l.m_nTitleX : &l.m_nArtistX, this);
        dialog.ShowModal();
        break;
    }
    case ID_JK_AT_TOP:
        style.m_nVAlign = kAlignTop;
        break;
    case ID_JK_AT_BOTTOM:
        style.m_nVAlign = kAlignBottom;
        break;
    case ID_JK_AT_VCENTRE:
        style.m_nVAlign = kAlignCentre;
        break;
    case ID_JK_AT_VFREE:
    {
        style.m_nVAlign = kAlignFree;
        // Like the horizontal case, but for the Y position.
        CCoverFreeValueDlg dialog(m_bPopupTitle ? &l.m_nTitleY : &l.m_nArtistY, this);
        dialog.ShowModal();
        break;
    }
    default:
        changed = false;
        break;
    }
    MyInvalidateRect(&l.m_rcFront, false);
    EndPopup(changed);
}

void CJackoraView::OnTBPopup(int id)
{
    CCoverLayout& l = *m_pLayout;
    // Without a selected box the command does nothing, not even the state reset at the end.
    CCoverTextBox* box = l.m_pSelectedTextBox;
    if (!box)
        return;
    CCoverTextStyle& style = box->m_Style;
    bool changed = true;
    switch (id)
    {
    case ID_JK_TB_TEXT_TRANSPARENT:
        ToggleBkMode(style);
        break;
    case ID_JK_TB_BOX_TRANSPARENT:
        box->m_bTransparent = box->m_bTransparent ? 0 : 1;
        break;
    case ID_JK_TB_FONT:
        changed = CreateFontDlg(&style.m_Font);
        break;
    case ID_JK_TB_TEXT_COLOUR:
        changed = CreateColorDlg(&style.m_crText);
        break;
    case ID_JK_TB_TEXT_BACKGROUND:
        changed = CreateColorDlg(&style.m_crBackground);
        break;
    case ID_JK_TB_FRAME:
        changed = CreateColorDlg(&box->m_crBoxFrame);
        break;
    case ID_JK_TB_BACKGROUND:
        changed = CreateColorDlg(&box->m_crBoxBackground);
        break;
    case ID_JK_TB_LEFT:
        style.m_nHAlign = kAlignLeft;
        break;
    case ID_JK_TB_RIGHT:
        style.m_nHAlign = kAlignRight;
        break;
    case ID_JK_TB_HCENTRE:
        style.m_nHAlign = kAlignCentre;
        break;
    case ID_JK_TB_TOP:
        style.m_nVAlign = kAlignTop;
        break;
    case ID_JK_TB_BOTTOM:
        style.m_nVAlign = kAlignBottom;
        break;
    case ID_JK_TB_VCENTRE:
        style.m_nVAlign = kAlignCentre;
        break;
    case ID_JK_TB_EDIT_TEXT:
    {
        CCoverEnterMultiStringDlg dialog(&style.m_strText, this);
        // The dialog is built for any box, but the && shows it only for free-text boxes.
        changed = box->m_nKind == CCoverTextBox::kFreeText && dialog.ShowModal() == wxID_OK;
        if (changed)
        {
            // The box's lines are rebuilt from the new text before it is repainted in place.
            GetMultiLines(box);
            RefreshTextBox(box->m_rcBox, box->m_rcBox);
        }
        break;
    }
    case ID_JK_TB_REMOVE:
    {
        // fields is const, yet textBoxes and boxesOnScreen bind to non-const references. So they
        // are references into the layout, and the erases below change the layout itself.
        const CCoverLayout::SAreaFields fields = l.AreaFields(l.m_nActiveArea);
        std::vector<CCoverTextBox>& boxes = fields.textBoxes;
        std::vector<CCoverTextBox>& onScreen = fields.boxesOnScreen;
        const int index = l.m_nSelectedTextBox;
        // Erases only when the stored index still names the selected box, checked both by range
        // and by address. Otherwise nothing is removed, but the selection is still cleared.
        if (index >= 0 && index < static_cast<int>(boxes.size()) && &boxes[index] == box)
        {
            boxes.erase(boxes.begin() + index);
            // The screen list loses the same index only if it is long enough.
            if (index < static_cast<int>(onScreen.size()))
                onScreen.erase(onScreen.begin() + index);
        }
        // The erase can leave pointers into the list dangling, so every pointer and the index that
        // named the box is cleared.
        l.m_pSelectedTextBox = nullptr;
        l.m_pActiveRect = nullptr;
        l.m_pMarkedRect = nullptr;
        l.m_nSelectedTextBox = -1;
        break;
    }
    default:
        changed = false;
        break;
    }
    // After every command, even an unknown one: the pending mark refresh is dropped, the view
    // redrawn, the rubber band cleared and both buttons freed.
    m_bMarkRefreshPending = false;
    MyInvalidateRect(nullptr, false);
    m_BandStart = m_BandEnd = wxPoint();
    m_bBandStarted = false;
    m_bRButtonBusy = m_bLButtonBusy = false;
    // The next band starts as a first draw, with no previous band to erase.
    m_bFirstBandDraw = true;
    if (changed)
        Changed();
}

void CJackoraView::OnTextBoxMain(int id)
{
    // The new box starts at the rubber band's rectangle as a transparent free-text box with white
    // frame and background.
    CCoverTextBox box(m_NewBoxRect);
    box.m_bTransparent = 1;
    box.m_nKind = CCoverTextBox::kFreeText;
    box.m_crBoxBackground = kCoverWhite;
    box.m_crBoxFrame = kCoverWhite;
    switch (id)
    {
    case ID_JK_NEW_TEXT:
    {
        CCoverEnterMultiStringDlg dialog(&box.m_Style.m_strText, this);
        // Cancelling the text dialog adds no box.
        if (dialog.ShowModal() != wxID_OK)
            return;
        GetMultiLines(&box);
        break;
    }
    case ID_JK_NEW_TITLE:
        // Title and artist boxes need no dialog; their lines come from the CD.
        box.m_nKind = CCoverTextBox::kCDTitle;
        break;
    case ID_JK_NEW_ARTIST:
        box.m_nKind = CCoverTextBox::kCDArtist;
        break;
    default:
        // Any other id adds no box and announces nothing.
        return;
    }
    // The local box is copied into the area's list; Changed follows only when a box was added.
    AddTextBoxToArea(&box);
    Changed();
}

void CJackoraView::AddTextBoxToArea(CCoverTextBox* box)
{
    CCoverLayout& l = *m_pLayout;
    box->m_Style.m_Font.lfHeight = 80; // 8 mm
    const int area = l.m_nActiveArea;
    const wxPoint origin = AreaOrigin(area);
    const SCoverRect& r = m_NewBoxRect;
    // The layout rectangle of the band becomes relative to the area. With a band left of 300 and
    // an area origin x of 100, the box's left is 200.
    box->m_rcBox = SCoverRect{r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y};
    // The box goes to the list of the active area.
    std::vector<CCoverTextBox>& boxes = l.AreaFields(area).textBoxes;
    // The list may move: nothing may point into it any more.
    l.m_pSelectedTextBox = nullptr;
    // A copy is stored; the caller's box stays a local object.
    boxes.push_back(*box);
    // Repaints the new box's place; old and new rectangles are the same.
    RefreshTextBox(box->m_rcBox, box->m_rcBox);
}

// ---- the column header ---------------------------------------------------------------------

void CJackoraView::BuildHeader(const wxRect& rect)
{
    // Does nothing without a layout, so m_pHeader then keeps its previous value.
    if (!m_pLayout)
        return;
    // 20 pixels high, ending one pixel above the list. With rect.y 400, the header covers 379 to
    // 398.
    m_HeaderRect = wxRect(rect.x, rect.y - 21, rect.width, 20);
    // Reordering is switched off, so the header's columns stay in the order of the layout's
    // columns.
    m_pHeader = new wxHeaderCtrlSimple(this, ID_JK_HEADER, m_HeaderRect.GetPosition(), m_HeaderRect.GetSize(),
                                       wxHD_DEFAULT_STYLE & ~wxHD_ALLOW_REORDER);
    m_pHeader->SetFont(wxSystemSettings::GetFont(wxSYS_ANSI_VAR_FONT));
    // Pixel widths are derived from the columns' shares of the header's width.
    m_HeaderWidths = CoverHeaderItemWidths(m_pLayout->m_Columns, m_HeaderRect.width);
    for (size_t i = 0; i < m_pLayout->m_Columns.size(); ++i)
        m_pHeader->AppendColumn(wxHeaderColumnSimple(CoverColumnCaption(m_pLayout->m_Columns[i], m_UserFieldCaptions),
                                                     std::max(1, m_HeaderWidths[i]), wxALIGN_NOT, wxCOL_RESIZABLE));
    // Left and right clicks both open the column menu.
    m_pHeader->Bind(wxEVT_HEADER_CLICK, &CJackoraView::OnHeaderClick, this);
    m_pHeader->Bind(wxEVT_HEADER_RIGHT_CLICK, &CJackoraView::OnHeaderClick, this);
    m_pHeader->Bind(wxEVT_HEADER_END_RESIZE, &CJackoraView::OnHeaderEndResize, this);
    // Events of the header go to the view's handlers, not up to the frame.
    m_pHeader->Bind(wxEVT_MENU, &CJackoraView::OnPopupCommand, this, 22780, 22947);
}

void CJackoraView::InitColumnWidths()
{
    // The reverse of CoverHeaderItemWidths: the header's pixel widths become the columns' shares
    // again.
    CoverColumnSharesFromHeader(m_pLayout->m_Columns, m_HeaderWidths, m_HeaderRect.width);
}

void CJackoraView::OnHeaderClick(wxHeaderCtrlEvent& event)
{
    // The index is not checked here. BuildPopup gives no menu for an index outside the columns.
    m_nClickedColumn = event.GetColumn();
    ShowPopup(kColumnPopup);
    MyInvalidateRect(&m_pLayout->m_rcBack, false);
}

void CJackoraView::OnHeaderEndResize(wxHeaderCtrlEvent& event)
{
    // A wider column takes its room from its neighbours, so that the
    // columns still fit the list; the header shows the widths it got.
    const int column = event.GetColumn();
    // A column outside the widths keeps the old widths, but the shares are still rewritten from
    // them.
    if (column >= 0 && column < static_cast<int>(m_HeaderWidths.size()))
        m_HeaderWidths = CoverResizeHeaderItem(m_HeaderWidths, column, event.GetWidth(), m_HeaderRect.width);
    InitColumnWidths();
    // The header is rebuilt so it shows the widths it ended with.
    m_bRebuildHeader = true;
    MyInvalidateRect(&m_pLayout->m_rcBack, false);
    // A resize always counts as a change of the layout.
    Changed();
}

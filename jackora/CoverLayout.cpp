/*
 * Builds a new layout's defaults and handles the view zoom, the per-area pictures and the
 * label-sheet formats. AreaFields returns references to one area's members, so SetPicture and
 * RemovePicture change the front, the back or the label through the same code. InsertPicture only
 * asks for a file and hands it to SetPicture.
 */
#include "CoverLayout.h"

#include "CoverFileChooser.h"
#include "CoverFormatReader.h"
#include "CoverPicture.h"
#include "JackoraStrings.h"

#include <fstream>

namespace
{
constexpr int kMinZoom = 30;
constexpr int kMaxZoom = 200;
} // namespace

std::vector<CCoverColumn> CCoverLayout::DefaultColumns()
{
    // The third values, 1, 4, 1, 6 and 2 fourteenths, add up to 1.
    return {
        CCoverColumn(CCoverColumn::kNumber, kAlignLeft, 1.0 / 14),
        CCoverColumn(CCoverColumn::kArtist, kAlignLeft, 4.0 / 14),
        CCoverColumn(CCoverColumn::kDash, kAlignAppend, 1.0 / 14),
        CCoverColumn(CCoverColumn::kTitle, kAlignAppend, 6.0 / 14),
        CCoverColumn(CCoverColumn::kLength, kAlignRight, 2.0 / 14),
    };
}

std::vector<CCoverTextBox> CCoverLayout::DefaultLabelBoxes()
{
    std::vector<CCoverTextBox> boxes;
    // With y upwards, top -250 over bottom -350 gives a box 900 wide and 100 high.
    for (auto [kind, rect] : {std::pair{CCoverTextBox::kCDArtist, SCoverRect{150, -250, 1050, -350}},
                              std::pair{CCoverTextBox::kCDTitle, SCoverRect{150, -850, 1050, -950}}})
    {
        CCoverTextBox box(rect);
        box.m_nKind = kind;
        box.m_Style.m_Font.lfHeight = 80;
        box.m_Style.m_nHAlign = kAlignCentre;
        box.m_Style.m_nVAlign = kAlignCentre;
        boxes.push_back(box);
    }
    return boxes;
}

CCoverLayout::CCoverLayout() : m_Columns(DefaultColumns()), m_LabelTextBoxes(DefaultLabelBoxes())
{
    m_LeftSpineStyle.m_nVAlign = kAlignBottom;
    m_RightSpineStyle.m_nVAlign = kAlignTop;
    m_FrontArtistStyle.m_Font.lfHeight = 120;
    m_FrontArtistStyle.m_nVAlign = kAlignTop;
    m_FrontTitleStyle.m_Font.lfHeight = 120;
    m_FrontTitleStyle.m_nVAlign = kAlignBottom;
}

bool CCoverLayout::SetZoom(int percent)
{
    // Out-of-range values are clamped, not rejected: 25 sets 30 and 250 sets 200, and both return
    // false.
    if (percent < kMinZoom)
    {
        m_nZoom = kMinZoom;
        return false;
    }
    if (percent > kMaxZoom)
    {
        m_nZoom = kMaxZoom;
        return false;
    }
    m_nZoom = percent;
    return true;
}

CCoverLayout::SAreaFields CCoverLayout::AreaFields(int area)
{
    switch (area)
    {
    case kAreaFront:
        return {m_crFrontFrame,        m_crFrontBackground,  m_bFrontPicture,
                m_strFrontPictureFile, m_pFrontPicture,      m_bFrontTextAndPicture,
                m_FrontTextBoxes,      m_FrontBoxesOnScreen, m_rcFront};
    case kAreaBack:
        return {m_crBackFrame,        m_crBackBackground,  m_bBackPicture,
                m_strBackPictureFile, m_pBackPicture,      m_bBackTextAndPicture,
                m_BackTextBoxes,      m_BackBoxesOnScreen, m_rcBack};
    // kAreaLabel, kAreaNone and any other value land here, so every call gets a full set of
    // references.
    default:
        return {m_crLabelFrame,        m_crLabelBackground,  m_bLabelPicture,
                m_strLabelPictureFile, m_pLabelPicture,      m_bLabelTextAndPicture,
                m_LabelTextBoxes,      m_LabelBoxesOnScreen, m_rcLabel};
    }
}

void CCoverLayout::InsertPicture(int area, wxWindow* owner)
{
    SetPicture(area, ChooseCoverFile(true, wxString(), wxString(), JackoraText(IDS_JK_PICTURE_FILTER), owner));
}

void CCoverLayout::SetPicture(int area, const wxString& file)
{
    SAreaFields fields = AreaFields(area);
    fields.pictureFile = file;
    // An empty file name, as a cancelled chooser gives, leaves the area without a picture.
    fields.hasPicture = file.empty() ? 0 : 1;
    // The area's picture object, when there is one, is marked not loaded for the new file.
    if (fields.picture)
        fields.picture->MarkNotLoaded();
}

void CCoverLayout::RemovePicture(int area)
{
    // The picture object itself is left alone; only the flags and the file name change.
    SAreaFields fields = AreaFields(area);
    fields.hasPicture = 0;
    fields.pictureFile.clear();
    fields.textAndPicture = 1;
}

bool CCoverLayout::LoadLabelFormats(const wxString& file)
{
    // The list is cleared first, so a missing or unreadable file leaves no formats.
    m_LabelFormats.clear();
    // Binary mode keeps carriage returns, which the tokenizer strips itself.
    std::ifstream in(file.fn_str(), std::ios::binary);
    if (!in)
        return false;
    m_LabelFormats = CCoverFormatReader::Read(in);
    return !m_LabelFormats.empty();
}

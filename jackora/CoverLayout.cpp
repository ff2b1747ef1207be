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

wxString CCoverLayout::ChoosePicture(wxWindow* owner)
{
    return ChooseCoverFile(true, wxString(), wxString(), JackoraText(IDS_JK_PICTURE_FILTER), owner);
}

void CCoverLayout::InsertFrontPicture(wxWindow* owner)
{
    SetFrontPicture(ChoosePicture(owner));
}

void CCoverLayout::InsertBackPicture(wxWindow* owner)
{
    SetBackPicture(ChoosePicture(owner));
}

void CCoverLayout::InsertLabelPicture(wxWindow* owner)
{
    SetLabelPicture(ChoosePicture(owner));
}

void CCoverLayout::SetFrontPicture(const wxString& file)
{
    m_strFrontPictureFile = file;
    m_bFrontPicture = file.empty() ? 0 : 1;
    if (m_pFrontPicture)
        m_pFrontPicture->MarkNotLoaded();
}

void CCoverLayout::SetBackPicture(const wxString& file)
{
    m_strBackPictureFile = file;
    m_bBackPicture = file.empty() ? 0 : 1;
    if (m_pBackPicture)
        m_pBackPicture->MarkNotLoaded();
}

void CCoverLayout::SetLabelPicture(const wxString& file)
{
    m_strLabelPictureFile = file;
    m_bLabelPicture = file.empty() ? 0 : 1;
    if (m_pLabelPicture)
        m_pLabelPicture->MarkNotLoaded();
}

void CCoverLayout::RemoveFrontPicture()
{
    m_bFrontPicture = 0;
    m_strFrontPictureFile.clear();
    m_bFrontTextAndPicture = 1;
}

void CCoverLayout::RemoveBackPicture()
{
    m_bBackPicture = 0;
    m_strBackPictureFile.clear();
    m_bBackTextAndPicture = 1;
}

void CCoverLayout::RemoveLabelPicture()
{
    m_bLabelPicture = 0;
    m_strLabelPictureFile.clear();
    m_bLabelTextAndPicture = 1;
}

bool CCoverLayout::LoadLabelFormats(const wxString& file)
{
    m_LabelFormats.clear();
    std::ifstream in(file.fn_str(), std::ios::binary);
    if (!in)
        return false;
    m_LabelFormats = CCoverFormatReader::Read(in);
    return !m_LabelFormats.empty();
}

/*
 * Builds a picture file dialog on wxFileDialog's extra-control hook. The constructor registers
 * CreatePreview, which receives the parent window and creates a CPicturePreviewPanel. When that
 * parent is this dialog, the dialog binds itself to the panel's update-UI events. On each update
 * it compares the current selection with the last name shown and, on a change, has the panel load
 * the file and repaint. The panel's check box writes the preview flag to the global value and to
 * the dialog's m_bPreview. GetPathName completes an extensionless name with the default extension.
 */
#include "shell/options/FileOpenBmpDialog.h"

#include "Config.h"
#include "Misc.h"

#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/filename.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

const char* const CFileOpenBmpDialog::kPreviewValue = "BMPPreview";

CPicturePreviewPanel::CPicturePreviewPanel(wxWindow* parent, bool preview) : wxPanel(parent), m_bPreview(preview)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, "Vorschau:"), 0, wxBOTTOM, 2);
    m_pArea = new wxWindow(this, kPreviewArea, wxDefaultPosition, wxSize(160, 120), wxBORDER_SUNKEN);
    top->Add(m_pArea, 0);
    m_pCheck = new wxCheckBox(this, kPreviewCheck, "Vorschau");
    m_pCheck->SetValue(m_bPreview);
    top->Add(m_pCheck, 0, wxTOP, 4);
    SetSizerAndFit(top);
    m_pArea->Bind(wxEVT_PAINT, &CPicturePreviewPanel::OnPaintArea, this);
    m_pCheck->Bind(wxEVT_CHECKBOX, &CPicturePreviewPanel::OnCheck, this);
}

wxRect CPicturePreviewPanel::PictureRect(const wxSize& areaSize)
{
    wxRect rect(wxPoint(0, 0), areaSize);
    // For a client size of 160x120 this gives a 155x115 rect at (2,2): 2 pixels off every side,
    // then 1 more off the width and height.
    rect.Deflate(2);
    rect.width -= 1;
    rect.height -= 1;
    return rect;
}

void CPicturePreviewPanel::ShowFile(const wxString& path)
{
    m_strPath = path;
    // This is cleared first, so a folder, a failed load or a switched-off preview paints only the
    // background.
    m_bLoaded = false;
    if (m_bPreview && !path.empty() && wxFileName::FileExists(path))
    {
        wxBusyCursor wait;
        // A nonzero result from Load counts as success; the busy cursor lasts only for the load.
        m_bLoaded = m_picture.Load(path) != 0;
    }
    m_pArea->Refresh();
}

void CPicturePreviewPanel::OnCheck(wxCommandEvent& event)
{
    m_bPreview = event.IsChecked();
    // The 1 or 0 is written at once, so the choice persists even if the dialog is cancelled.
    CConfig::WriteGlobalRegistryKeyInt(CFileOpenBmpDialog::kPreviewValue, m_bPreview ? 1 : 0);
    if (auto* dialog = dynamic_cast<CFileOpenBmpDialog*>(GetParent()))
        dialog->m_bPreview = m_bPreview;
    // Reloading the current path makes the switch take effect without waiting for a new selection:
    // switching on shows the picture, and switching off clears it.
    ShowFile(m_strPath);
}

void CPicturePreviewPanel::OnPaintArea(wxPaintEvent&)
{
    wxPaintDC dc(m_pArea);
    wxRect inside(wxPoint(0, 0), m_pArea->GetClientSize());
    inside.Deflate(2);
    const wxColour menu = wxSystemSettings::GetColour(wxSYS_COLOUR_MENU);
    dc.SetPen(wxPen(menu));
    dc.SetBrush(wxBrush(menu));
    // Filling the inside of the frame with the menu colour erases any earlier picture before a new
    // one is drawn.
    dc.DrawRectangle(inside);
    if (m_bLoaded)
        m_picture.Draw(dc, PictureRect(m_pArea->GetClientSize()), CPicture::kKeepAspectRatio);
}

CFileOpenBmpDialog::CFileOpenBmpDialog(bool open, const wxString& defaultExtension, const wxString& fileName,
                                       long style, const wxString& filter, wxWindow* parent)
    : wxFileDialog(parent, CMisc::DefaultFileDialogTitle(open ? wxFD_OPEN : wxFD_SAVE), wxFileName(fileName).GetPath(),
                   wxFileName(fileName).GetFullName(), WxFilter(filter), style | (open ? wxFD_OPEN : wxFD_SAVE)),
      m_bPreview(CConfig::ReadGlobalRegistryKeyInt(kPreviewValue, 1) != 0), m_strDefaultExtension(defaultExtension)
{
    SetExtraControlCreator(&CFileOpenBmpDialog::CreatePreview);
}

wxString CFileOpenBmpDialog::WxFilter(const wxString& filter)
{
    wxString result = filter;
    // Every trailing bar is stripped, so "Bitmaps|*.bmp||" becomes "Bitmaps|*.bmp"; a filter with
    // no trailing bar stays unchanged.
    while (result.EndsWith("|"))
        result.RemoveLast();
    return result;
}

wxWindow* CFileOpenBmpDialog::CreatePreview(wxWindow* parent)
{
    auto* dialog = dynamic_cast<CFileOpenBmpDialog*>(parent);
    // When the parent is not this dialog, the preview starts on and no update handler is bound, so
    // the panel never receives selections.
    auto* panel = new CPicturePreviewPanel(parent, dialog ? dialog->m_bPreview : true);
    if (dialog)
        panel->Bind(wxEVT_UPDATE_UI, &CFileOpenBmpDialog::OnUpdatePreview, dialog);
    return panel;
}

void CFileOpenBmpDialog::OnUpdatePreview(wxUpdateUIEvent& event)
{
    // The file dialog sends this whenever its selection changes.
    const wxString selected = GetCurrentlySelectedFilename();
    // Update-UI events arrive often, and comparing with the last shown name keeps the same file
    // from being reloaded on every event.
    if (selected == m_strShown)
        return;
    m_strShown = selected;
    if (auto* panel = dynamic_cast<CPicturePreviewPanel*>(event.GetEventObject()))
        panel->ShowFile(selected);
}

wxString CFileOpenBmpDialog::GetPathName() const
{
    wxFileName name(GetPath());
    // Only a non-empty name without an extension gets one: with "bmp", "pics/sky" becomes
    // "pics/sky.bmp", while "sky.png" and an empty path stay as they are.
    if (!m_strDefaultExtension.empty() && !name.HasExt() && !name.GetFullName().empty())
        name.SetExt(m_strDefaultExtension);
    return name.GetFullPath();
}

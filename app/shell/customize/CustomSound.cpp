/*
 * Sound page that lists the player events in a flat tree, with a speaker icon showing whether each
 * event has a file. Selecting an event loads its file into the edit. Edits and browsing write at
 * once through CCustomSoundModel into the settings and update that event's icon. Test and stop
 * call the sound-file functions, and UpdateControls enables the controls from the model's States.
 * All bitmaps are drawn at run time through Drawn.
 */
#include "shell/customize/CustomSound.h"

#include "FileNames.h"
#include "MessageBoxes.h"
#include "Misc.h"
#include "ui/CatalogFiles.h"
#include "ui/SoundFile.h"
#include "ui/Utf8Text.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/imaglist.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

namespace
{
// The tree owns this object and deletes it with its item.
struct CEventData : wxTreeItemData
{
    explicit CEventData(int event) : event(event) {}
    int event;
};

// A bitmap drawn on the button face's colour.
template <typename Draw> wxBitmap Drawn(int width, int height, Draw draw)
{
    wxBitmap bitmap(width, height);
    wxMemoryDC dc(bitmap);
    // Cleared to the system window colour before drawing.
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
    dc.Clear();
    draw(dc);
    // Detaches the bitmap from the memory DC so the returned copy can be used elsewhere.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

// The loudspeaker of the event tree: with sound waves when the event has a
// file, grey without.
wxBitmap SpeakerImage(bool withFile)
{
    return Drawn(16, 16,
                 [withFile](wxDC& dc)
                 {
                     const wxColour body = withFile ? wxColour(0, 0, 128) : wxColour(160, 160, 160);
                     dc.SetPen(wxPen(body));
                     dc.SetBrush(wxBrush(body));
                     // Rectangle body and cone of the speaker, filled with the body colour.
                     const wxPoint speaker[] = {{2, 6}, {5, 6}, {9, 2}, {9, 13}, {5, 9}, {2, 9}};
                     dc.DrawPolygon(6, speaker);
                     if (withFile)
                     {
                         // Transparent, so the arcs are not filled as pie slices.
                         dc.SetBrush(*wxTRANSPARENT_BRUSH);
                         // Both arcs are centred at (10, 7) to the right of the cone; the second
                         // one starts farther out, so it is larger.
                         dc.DrawArc(11, 11, 11, 4, 10, 7);
                         dc.DrawArc(13, 13, 13, 2, 10, 7);
                     }
                 });
}

wxBitmap PlayImage()
{
    return Drawn(14, 13,
                 [](wxDC& dc)
                 {
                     dc.SetPen(*wxBLACK_PEN);
                     dc.SetBrush(wxBrush(wxColour(0, 160, 0)));
                     // Green play triangle pointing right.
                     const wxPoint triangle[] = {{3, 1}, {12, 6}, {3, 11}};
                     dc.DrawPolygon(3, triangle);
                 });
}

wxBitmap StopImage()
{
    return Drawn(14, 13,
                 [](wxDC& dc)
                 {
                     dc.SetPen(*wxBLACK_PEN);
                     dc.SetBrush(*wxBLACK_BRUSH);
                     dc.DrawRectangle(3, 2, 9, 9);
                 });
}
} // namespace

// host.config must not be null; the model keeps a reference to it.
CCustomSound::CCustomSound(wxWindow* parent, const SCustomizeHost& host) : wxPanel(parent, 140), m_model(*host.config)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_pEvents = new wxTreeCtrl(this, kEvents, wxDefaultPosition, wxSize(300, 220),
                               wxTR_HIDE_ROOT | wxTR_NO_LINES | wxTR_NO_BUTTONS | wxTR_SINGLE);
    // Masked 16x16 images; the order of the two Add calls must match kImageWithFile 0 and
    // kImageWithoutFile 1.
    auto* images = new wxImageList(16, 16, true, 2);
    images->Add(SpeakerImage(true));
    images->Add(SpeakerImage(false));
    m_pEvents->AssignImageList(images);
    // Hidden root; the events are its direct children, in event order.
    const wxTreeItemId root = m_pEvents->AddRoot(wxString());
    for (int event = 0; event < CCustomSoundModel::GetEventCount(); ++event)
    {
        const int image = m_model.ImageOf(event);
        m_pEvents->AppendItem(root, get_string(static_cast<int>(CCustomSoundModel::EventNameId(event))), image, image,
                              new CEventData(event));
    }
    top->Add(m_pEvents, 1, wxEXPAND | wxALL, 4);

    top->Add(new wxStaticText(this, wxID_ANY, U("Datei:")), 0, wxLEFT | wxRIGHT, 4);
    auto* file = new wxBoxSizer(wxHORIZONTAL);
    m_pFile = new wxTextCtrl(this, kFile);
    // Same limit that SetFile applies when it truncates.
    m_pFile->SetMaxLength(CCustomSoundModel::kMaxFileName);
    file->Add(m_pFile, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    file->Add(new wxButton(this, kBrowse, U("&Durchsuchen...")), 0, wxRIGHT, 4);
    file->Add(new wxBitmapButton(this, kTest, PlayImage()), 0, wxRIGHT, 2);
    file->Add(new wxBitmapButton(this, kStop, StopImage()), 0);
    top->Add(file, 0, wxEXPAND | wxALL, 4);
    SetSizer(top);

    m_pEvents->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent&) { OnSelectionChanged(); });
    m_pFile->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnFileEdited(); });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(); }, kBrowse);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { PlaySoundFile(m_model.GetFile(SelectedEvent()), false); }, kTest);
    Bind(
        wxEVT_BUTTON, [](wxCommandEvent&) { StopSoundFile(); }, kStop);
    // With nothing selected, States disables every control.
    UpdateControls();
}

wxTreeItemId CCustomSound::ItemOf(int event) const
{
    wxTreeItemIdValue cookie;
    // Linear scan of the root's children; gives an invalid id for an unknown event.
    for (wxTreeItemId item = m_pEvents->GetFirstChild(m_pEvents->GetRootItem(), cookie); item.IsOk();
         item = m_pEvents->GetNextChild(m_pEvents->GetRootItem(), cookie))
    {
        auto* data = static_cast<CEventData*>(m_pEvents->GetItemData(item));
        if (data && data->event == event)
            return item;
    }
    return wxTreeItemId();
}

int CCustomSound::SelectedEvent() const
{
    const wxTreeItemId item = m_pEvents->GetSelection();
    auto* data = item.IsOk() ? static_cast<CEventData*>(m_pEvents->GetItemData(item)) : nullptr;
    return data ? data->event : -1;
}

void CCustomSound::OnSelectionChanged()
{
    // ChangeValue sends no text event, so showing a file does not write it back through
    // OnFileEdited.
    m_pFile->ChangeValue(m_model.GetFile(SelectedEvent()));
    UpdateControls();
}

void CCustomSound::OnFileEdited()
{
    const int event = SelectedEvent();
    if (event < 0)
        return;
    // The model truncates to kMaxFileName characters.
    m_model.SetFile(event, m_pFile->GetValue());
    const int image = m_model.ImageOf(event);
    // Both the normal and the selected image are set, because the changed item is the selected
    // one.
    m_pEvents->SetItemImage(ItemOf(event), image);
    m_pEvents->SetItemImage(ItemOf(event), image, wxTreeItemIcon_Selected);
    UpdateControls();
}

void CCustomSound::OnBrowse()
{
    const int event = SelectedEvent();
    if (event < 0)
        return;
    const wxString current = m_model.GetFile(event);
    // The dialog opens at the folder and file name of the current file.
    wxFileDialog dialog(this, CMisc::DefaultFileDialogTitle(wxFD_OPEN), GetPathFromFileName(current),
                        GetFileNameFromPath(current), get_string(485), wxFD_OPEN);
    if (dialog.ShowModal() == wxID_CANCEL)
        return;
    // ChangeValue sends no text event, so OnFileEdited is called directly to store the choice.
    m_pFile->ChangeValue(GetDialogPath(dialog));
    OnFileEdited();
}

void CCustomSound::UpdateControls()
{
    // Test depends on the edit's text being non-empty, not on the stored file.
    const CCustomSoundModel::SStates states = CCustomSoundModel::States(SelectedEvent(), m_pFile->GetValue());
    m_pFile->Enable(states.edit);
    FindWindow(kBrowse)->Enable(states.browse);
    FindWindow(kTest)->Enable(states.test);
    FindWindow(kStop)->Enable(states.stop);
}

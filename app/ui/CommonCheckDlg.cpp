/*
 * Shows the notices and questions that the user can switch off. Each one is built from a fixed
 * table of templates, looked up by id. The constructor lays out an icon, the text, an optional
 * check box and a row of buttons. A press on a button in EndsDialog's set ends the modal loop with
 * that button's id, and closing the window counts as Cancel. RunUnlessSwitchedOff wraps ShowModal:
 * it reads the global value before and writes the check box's state after.
 */
#include "ui/CommonCheckDlg.h"

#include "Config.h"
#include "ui/CommandIds.h"
#include "ui/ModalDialogs.h"
#include "ui/Utf8Text.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

namespace
{
const std::vector<SNoticeTemplate>& Templates()
{
    // Built on the first call and kept for the life of the program, so the pointers that
    // FindTemplate hands out stay valid.
    static const std::vector<SNoticeTemplate> templates = {
        {CCommonCheckDlg::kStandardPlayer,
         "Melvora 2001",
         U("Melvora ist zur Zeit nicht Ihr Standard CD-Spieler. Möchten Sie Melvora als Standard CD-Spieler "
           "benutzen?\n\nHINWEIS: Der Standard CD-Spieler wird automatisch gestartet, wenn Sie eine neue CD ins "
           "CDROM-Laufwerk legen oder wenn Sie auf das CD-Symbol doppelklicken."),
         {{wxID_YES, "&Ja"}, {wxID_NO, "&Nein"}},
         U("Diese Meldung später nicht mehr anzeigen")},
        {CCommonCheckDlg::kCloseNotice,
         "Melvora",
         "Hiermit beenden sie Melvora.",
         {{wxID_OK, "&Beenden"},
          {CCommonCheckDlg::kStopAndExit, "&Stoppe CD && beenden"},
          {CCommonCheckDlg::kEjectAndExit, "&Eject CD && beenden"},
          {wxID_CANCEL, "Abbrechen"}},
         ""},
        {CCommonCheckDlg::kNotAudioCD,
         "Melvora 2001",
         U("Die eingelegte CD ist keine reine Audio-CD. Sie können diese CD zwar in der Datenbank erfassen, bei "
           "einigen Funktionen des CD-Spielers kann es jedoch zu Problemen kommen."),
         {{wxID_OK, "OK"}, {ID_HELP, "&Hilfe"}},
         U("Diese Meldung später nicht mehr anzeigen")},
        {CCommonCheckDlg::kTagsChanged,
         U("Informationen geändert"),
         U("Sie haben Änderungen vorgenommen. Die neuen Informationen werden automatisch in die Datei "
           "zurückgeschrieben (bei MP3-Dateien sog. ID3-Tags). Sind Sie sicher, dass Sie das tun möchten?"),
         {{wxID_OK, "&Ja"}, {wxID_CANCEL, "&Nein"}},
         U("&Diese Meldung nicht mehr anzeigen")},
        {CCommonCheckDlg::kCompressedFormat,
         "Hinweis",
         U("Sie haben ein komprimiertes Audio-Format gewählt. Bitte beachten Sie, daß die Aufnahme dadurch "
           "bedeutend länger dauern kann.\nDie Komprimierung erfolgt nach der Aufnahme jedes Liedes."),
         {{wxID_OK, "OK"}},
         U("Diese Meldung später nicht mehr anzeigen")},
    };
    return templates;
}
} // namespace

const SNoticeTemplate* CCommonCheckDlg::FindTemplate(int templateId)
{
    // A linear search, and the first entry with a matching id wins.
    for (const SNoticeTemplate& notice : Templates())
    {
        if (notice.id == templateId)
            return &notice;
    }
    return nullptr;
}

bool CCommonCheckDlg::EndsDialog(int buttonId)
{
    // Only these ids end the dialog. ID_HELP is not among them, so the Hilfe button of kNotAudioCD
    // leaves it open.
    for (int id : {int(wxID_OK), int(wxID_CANCEL), int(wxID_YES), int(wxID_NO), 109, 110, 111, int(kStopAndExit),
                   int(kEjectAndExit)})
    {
        if (id == buttonId)
            return true;
    }
    return false;
}

CCommonCheckDlg::CCommonCheckDlg(int templateId, const wxString& text, wxWindow* parent)
{
    const SNoticeTemplate* notice = FindTemplate(templateId);
    // An unknown id gets this empty template: no caption, no buttons and no check box, so only the
    // text is shown.
    static const SNoticeTemplate empty;
    if (!notice)
        notice = &empty;
    Create(parent, wxID_ANY, notice->caption);
    RaiseWhenShown(*this);

    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* body = new wxBoxSizer(wxHORIZONTAL);
    // The close notice asks a question and gets the question icon; every other template gets the
    // information icon.
    const char* icon = templateId == kCloseNotice ? wxART_QUESTION : wxART_INFORMATION;
    body->Add(new wxStaticBitmap(this, wxID_ANY, wxArtProvider::GetBitmap(icon, wxART_MESSAGE_BOX)), 0, wxALL, 10);
    // An empty text argument falls back to the template's text. Wrapping at 380 DIPs keeps the
    // width in step with the screen's scale.
    auto* message = new wxStaticText(this, kTextControl, text.empty() ? notice->text : text);
    message->Wrap(FromDIP(380));
    body->Add(message, 1, wxALL | wxEXPAND, 10);
    top->Add(body, 1, wxEXPAND);

    // Without check text, m_pCheckBox stays null and m_bDontAskAgain stays false.
    if (!notice->checkText.empty())
    {
        m_pCheckBox = new wxCheckBox(this, kCheckBox, notice->checkText);
        top->Add(m_pCheckBox, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
    }
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    for (const SNoticeTemplate::SButton& button : notice->buttons)
    {
        auto* control = new wxButton(this, button.id, button.label);
        buttons->Add(control, 0, wxALL, 4);
        // The first button of the template becomes the default, for example Ja for kStandardPlayer
        // and Beenden for kCloseNotice.
        if (!m_pDefaultButton)
            m_pDefaultButton = control;
    }
    top->Add(buttons, 0, wxALIGN_CENTER | wxALL, 6);
    // Return presses the first button: it is the default and has the focus
    // (with the focus on the check box, Return would tick it instead).
    if (m_pDefaultButton)
        m_pDefaultButton->SetDefault();
    // The dialog is fitted before it is centred, so the centring uses the final size.
    SetSizerAndFit(top);
    CentreOnParent();

    // Escape ends the dialog with wxID_CANCEL.
    SetEscapeId(wxID_CANCEL);
    // Bound without an id, so every button, whatever its id, passes through OnButton first.
    Bind(wxEVT_BUTTON, &CCommonCheckDlg::OnButton, this);
    Bind(wxEVT_CHECKBOX, &CCommonCheckDlg::OnCheckBox, this, kCheckBox);
    Bind(wxEVT_CLOSE_WINDOW, &CCommonCheckDlg::OnCloseWindow, this);
}

void CCommonCheckDlg::SetFocus()
{
    if (m_pDefaultButton)
        m_pDefaultButton->SetFocus();
    else
        wxDialog::SetFocus();
}

void CCommonCheckDlg::OnButton(wxCommandEvent& event)
{
    if (EndsDialog(event.GetId()))
        EndModal(event.GetId());
    else
        event.Skip(); // Help and the like go on as usual
}

void CCommonCheckDlg::OnCheckBox(wxCommandEvent& event)
{
    // The state is kept here because the check box may not exist; Skip lets the box's default
    // handling go on.
    m_bDontAskAgain = event.IsChecked();
    event.Skip();
}

void CCommonCheckDlg::OnCloseWindow(wxCloseEvent&)
{
    // The close box never vetoes; it ends like Cancel, with wxID_CANCEL.
    EndModal(wxID_CANCEL);
}

int CCommonCheckDlg::RunUnlessSwitchedOff(int templateId, const wxString& valueName, wxWindow* parent)
{
    // A stored nonzero value means the user ticked the box earlier, so the dialog is not shown at
    // all.
    if (CConfig::ReadGlobalRegistryKeyInt(valueName, 0) != 0)
        return wxID_NONE;
    CCommonCheckDlg dialog(templateId, wxString(), parent);
    const int result = dialog.ShowModal();
    // Written after every run, 0 when the box was not ticked. A template without a check box, such
    // as kCloseNotice, always writes 0 and never switches itself off.
    CConfig::WriteGlobalRegistryKeyInt(valueName, dialog.m_bDontAskAgain ? 1 : 0);
    return result;
}

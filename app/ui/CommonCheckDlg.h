#pragma once

// The notice and question dialogs that the user can switch off: one dialog
// class for several templates (texts, buttons, "do not show again" box). The
// dialog ends with the id of the button pressed; callers store the check box
// in a global settings value so that the notice is skipped from then on.

#include <wx/dialog.h>

#include <vector>

class wxButton;
class wxCheckBox;

// One dialog template: caption, text and buttons (wx ids), German in both
// languages; an empty check text means no check box.
struct SNoticeTemplate
{
    struct SButton
    {
        int id;
        wxString label;
    };
    int id = 0;
    wxString caption;
    wxString text;
    std::vector<SButton> buttons;
    wxString checkText;
};

class CCommonCheckDlg : public wxDialog
{
public:
    // Templates.
    static constexpr int kStandardPlayer = 30725;
    static constexpr int kCloseNotice = 280;
    static constexpr int kNotAudioCD = 239;
    static constexpr int kTagsChanged = 423;
    static constexpr int kCompressedFormat = 30732;
    // Buttons beyond wx's own ids.
    static constexpr int kStopAndExit = 1002;
    static constexpr int kEjectAndExit = 1003;
    static constexpr int kTextControl = 1246;
    static constexpr int kCheckBox = 1018;

    // The template, or null for an unknown id.
    static const SNoticeTemplate* FindTemplate(int templateId);
    // Whether a button ends the dialog (its id is then the result).
    static bool EndsDialog(int buttonId);

    // A non-empty text replaces the template's text.
    CCommonCheckDlg(int templateId, const wxString& text, wxWindow* parent);

    // The check box's last state.
    bool m_bDontAskAgain = false;

    // Runs the notice unless the global value holds nonzero, then stores the
    // check box there; wxID_NONE when the notice was skipped, else the
    // button.
    static int RunUnlessSwitchedOff(int templateId, const wxString& valueName, wxWindow* parent);

    // The focus goes to the default button (the first), so that Return
    // presses it.
    void SetFocus() override;

private:
    void OnButton(wxCommandEvent& event);
    void OnCheckBox(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);

    wxCheckBox* m_pCheckBox = nullptr;
    wxButton* m_pDefaultButton = nullptr;
};

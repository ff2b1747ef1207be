#pragma once

// The loan of one CD: to whom, since when, until when, a comment; and the
// button that records the CD's return.

#include <wx/datetime.h>
#include <wx/dialog.h>

class wxCheckBox;
class wxDatePickerCtrl;
class wxTextCtrl;

class CVerleihInfo : public wxDialog
{
public:
    // The modal result when the user confirmed that the CD came back.
    static constexpr int kReturned = 100;
    // Control ids, also what the tests find the controls by.
    enum
    {
        ID_ARTIST = 1122,
        ID_TITLE = 1008,
        ID_LENT_TO = 1319,
        ID_LENT_ON = 1320,
        ID_RETURN_DATE = 1321,
        ID_RETURN_ACTIVE = 1322,
        ID_COMMENT = 1171,
        ID_RETURN = 1317
    };

    explicit CVerleihInfo(wxWindow* parent);

    // Runs the dialog on the values set; returnButton enables "Rückgabe".
    // wxID_OK (the values hold the edited loan), wxID_CANCEL or kReturned.
    int DoModal(int returnButton);

    wxString m_strArtist;
    wxString m_strTitle;
    wxString m_strLentTo;
    wxDateTime m_LentOn; // invalid: today is offered
    bool m_bReturnDateActive = false;
    wxDateTime m_ReturnDate; // offered as today while no return date is set
    wxString m_strComment;
    // After OK: the dates as the controls showed them.
    wxString m_strLentOnText;
    wxString m_strReturnDateText;

    // OK: takes the loan from the controls; refused without a name.
    bool TransferDataFromWindow() override;

private:
    void LoadControls(int returnButton);
    void UpdateButtons();
    void OnReturn(wxCommandEvent& event);

    wxTextCtrl* m_pArtist;
    wxTextCtrl* m_pTitle;
    wxTextCtrl* m_pLentTo;
    wxDatePickerCtrl* m_pLentOn;
    wxCheckBox* m_pReturnActive;
    wxDatePickerCtrl* m_pReturnDate;
    wxTextCtrl* m_pComment;
    wxButton* m_pReturn;
};

// The question whether a CD came back (string 514); true on Yes.
bool AskCDReturned(const wxString& artist, const wxString& title);

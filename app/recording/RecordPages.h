#pragma once

// The six pages of the recording wizard. Each page holds its controls, its
// enabling rules and the checks of its Next (or Finish); the sheet moves
// values between them and the recorder.

#include <wx/wizard.h>

#include <array>

class CRecordSheet;
class wxButton;
class wxCheckBox;
class wxComboBox;
class wxRadioButton;
class wxSpinButton;
class wxStaticText;
class wxTextCtrl;
class wxWindow;

class CRecordPage : public wxWizardPageSimple
{
public:
    CRecordPage(CRecordSheet* sheet, int id, const wxString& caption, const wxString& explanation);

    int GetPageId() const { return m_nId; }
    wxWizardPage* GetPrev() const override;
    wxWizardPage* GetNext() const override;
    // Called when the page becomes the current one.
    virtual void Activate() {}
    // Next (or Finish on the last page); false keeps the user on the page.
    virtual bool LeaveForward() { return true; }

protected:
    wxRadioButton* AddRadio(int id, const wxString& label, bool first = false);
    wxSizer* Body() { return m_pBody; }
    CRecordSheet* Sheet() const { return m_pSheet; }

private:
    CRecordSheet* m_pSheet;
    int m_nId;
    wxSizer* m_pBody = nullptr;
};

// Page 1: digital extraction or sound card, and the extraction's options.
class CRecordKindPage : public CRecordPage
{
public:
    explicit CRecordKindPage(CRecordSheet* sheet);
    int GetKind() const;
    void SetKind(int kind);
    void Activate() override;
    void RunAdvancedOptions();

private:
    void UpdateEnabling();
    bool m_bAskedForDrive = false;
};

// Page 2: the whole CD, single tracks or the A-B span.
class CRecordWhatPage : public CRecordPage
{
public:
    explicit CRecordWhatPage(CRecordSheet* sheet);
    int GetWhat() const;
    wxString GetTrackText() const;
    void SetTrackText(const wxString& text);
    bool LeaveForward() override;
    void ChooseTracks();

private:
    void UpdateEnabling();
    wxTextCtrl* m_pTracks = nullptr;
    wxButton* m_pChoose = nullptr;
    std::array<int, 199> m_ChosenTracks{};
};

// Page 5: whole tracks or a part of each, from the middle or a position.
class CRecordPartPage : public CRecordPage
{
public:
    explicit CRecordPartPage(CRecordSheet* sheet);
    // RecordLength and RecordStart in seconds, -1 for whole tracks / middle.
    void SetValues(int recordLength, int recordStart);
    int GetRecordLength() const;
    int GetRecordStart() const;
    bool LeaveForward() override;
    // One spin click: the length or the position by a second.
    void Spin(bool length, int delta);

private:
    void UpdateEnabling();
    wxTextCtrl* m_pLength = nullptr;
    wxTextCtrl* m_pPosition = nullptr;
    wxSpinButton* m_pLengthSpin = nullptr;
    wxSpinButton* m_pPositionSpin = nullptr;
};

// Page 4: folder, prefix, tags and the naming format.
class CRecordFolderPage : public CRecordPage
{
public:
    explicit CRecordFolderPage(CRecordSheet* sheet);
    void SetValues(const wxString& folder, const wxString& prefix, bool writeInfos);
    wxString GetFolder() const;
    wxString GetPrefix() const;
    bool GetWriteInfos() const;
    int GetNamingFormat() const;
    void Activate() override;
    bool LeaveForward() override;

private:
    void UpdateEnabling();
    void Browse();
    void EditFreeFormat();
    wxTextCtrl* m_pFolder = nullptr;
    wxTextCtrl* m_pPrefix = nullptr;
    wxCheckBox* m_pWriteInfos = nullptr;
    wxButton* m_pFreeFormat = nullptr;
};

// Page 3: sampling rate, channels and bits of a sound-card recording.
class CRecordQualityPage : public CRecordPage
{
public:
    explicit CRecordQualityPage(CRecordSheet* sheet);
    void SetValues(const wxString& rate, int monoStereo, int bits);
    wxString GetRate() const;
    int GetMonoStereo() const;
    int GetBits() const;
    void Activate() override;

private:
    void FillRates();
    wxComboBox* m_pRate = nullptr;
};

// Page 6: WAV, WMA, ACM-compressed WAV or MP3.
class CRecordTargetPage : public CRecordPage
{
public:
    explicit CRecordTargetPage(CRecordSheet* sheet);
    int GetTarget() const;
    void SetTarget(int target);
    void Activate() override;
    bool LeaveForward() override;
    wxString GetFormatDescription() const;

private:
    void UpdateEnabling();
    void ChooseWMAProfile();
    void ChooseACMFormat();
    wxStaticText* m_pDescription = nullptr;
    wxStaticText* m_pDescriptionLabel = nullptr;
};

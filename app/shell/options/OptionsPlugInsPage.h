#pragma once

// The options page "Plug-ins": the plug-in folder, reading it again, and the
// information and settings of a chosen module.

#include "shell/options/OptionsPage.h"

#include <array>

class wxChoice;
struct SPlugInInformation;

class COptionsPlugInsPage : public COptionsPage
{
public:
    enum
    {
        kModule = 1334,
        kLibrary = 1333,
        kFolder = 1331,
        kVersion = 1160,
        kCopyright = 1335,
        kURL = 1336,
        kComment = 1016,
        kRead = 1332,
        kSettings = 1194,
        kBrowse = 1144,
    };

    COptionsPlugInsPage(wxWindow* parent, const SOptionsHost& host);

    void StoreValues(CConfig& config) override;

    // The four texts of a module's information record (version, copyright,
    // URL, comment), each read no further than its field.
    static std::array<wxString, 4> InformationTexts(const SPlugInInformation& information);

    void OnRead(wxCommandEvent& event);
    void OnLibrary(wxCommandEvent& event);
    void OnModule(wxCommandEvent& event);
    void OnSettings(wxCommandEvent& event);
    void OnBrowse(wxCommandEvent& event);

private:
    void ShowInformation(const std::array<wxString, 4>& texts);
    void* SelectedData(wxChoice* choice) const;

    wxString m_strFolder;
    wxChoice* m_pModules = nullptr;
    wxChoice* m_pLibraries = nullptr;
};

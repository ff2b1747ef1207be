#pragma once

// What the options sheet's pages share: the application objects they edit and
// one page's part in the sheet's OK.

#include <wx/panel.h>

#include <functional>

class CCDArchive;
class CConfig;
class CPlugInManager;

// What the sheet and its pages need of the application.
struct SOptionsHost
{
    CConfig* config = nullptr;
    CCDArchive* archive = nullptr;
    CPlugInManager* plugIns = nullptr;
    // After the plug-ins were read again: the toolbar images and the menu.
    std::function<void()> plugInsRead;
    // Registers this program (true) or the desktop's own player (false) for
    // audio CDs; without it AutoPlay is kept as a setting only.
    std::function<void(bool)> registerAutoPlay;
};

class COptionsPage : public wxPanel
{
public:
    COptionsPage(wxWindow* parent, wxWindowID id, const SOptionsHost& host);

    // Writes the page's values into the settings; called on OK for the pages
    // the user opened, after the controls were read (TransferDataFromWindow).
    virtual void StoreValues(CConfig& config) = 0;

protected:
    const SOptionsHost& Host() const { return m_host; }

private:
    SOptionsHost m_host;
};

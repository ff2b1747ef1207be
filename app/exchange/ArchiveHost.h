#pragma once

// What the online-archive actions need of the program: questions, waiting for
// archive work, the archive options, and (for the actions on the disc in the
// player) the player's disc and current-CD panel. The main view and the
// catalog window implement it with wx; tests implement it with a recorder.

#include <wx/string.h>

#include <functional>
#include <vector>

class CDataBase;

// What the archive actions read of the disc in the player.
struct SArchiveDiscFacts
{
    bool isVirtual = false;
    bool isPureData = false;
    wxString identity;
    long totalMS = 0;
    std::vector<long> trackLengthsMS;
};

// Questions and waiting: enough for an upload of one catalog CD.
class IArchiveUi
{
public:
    virtual ~IArchiveUi() = default;

    // A message box of the string table (text filled with the arguments
    // already); the button pressed (wxID_...).
    virtual int AskArchive(unsigned id, long style) = 0;
    // Runs work off the GUI thread while the user sees that it runs; false
    // when the user cancelled it (its result is then dropped).
    virtual bool RunArchiveWork(const wxString& what, std::function<void()> work) = 0;
};

// The player's side: the disc, its panel and the dialogs around it.
class IArchiveHost : public virtual IArchiveUi
{
public:
    virtual SArchiveDiscFacts GetDiscFacts() = 0;
    // The options sheet on its archive page; true on OK.
    virtual bool RunArchiveOptions() = 0;
    // Panel edits into the current record, and the record into the panel.
    virtual void StoreCDData() = 0;
    virtual void ShowCDData() = 0;
    // An error box of the string table with one text filled in.
    virtual void ReportArchiveError(unsigned id, const wxString& text) = 0;
    // Looks the disc up in the catalog again and shows the result.
    virtual void FindCDInCatalog() = 0;
    // The link dialog with an archive catalog as the searched one.
    virtual void RunLinkDialog(CDataBase& archiveCatalog) = 0;
};

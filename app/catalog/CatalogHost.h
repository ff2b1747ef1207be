#pragma once

// What the catalog's windows need of the rest of the program: which CD the
// player shows, playing a track of it, the online archive client and the
// upload to it, printing, and the document that keeps the catalog window.
// The shell implements both; without a host the catalog acts as if no player
// were running.

#include <functional>

class CCatalogFrameWnd;
class CCD;
class CCDArchive;
class CDataBase;
class CSelection;
class wxView;
class wxWindow;

class ICatalogHost
{
public:
    virtual ~ICatalogHost() = default;

    // Whether a main view shows the CD cdId (or, with a record, that record).
    virtual bool IsCDInPlayer(long cdId, const CCD* record) = 0;
    // Whether a main view of the document whose catalog is db has a current
    // CD that passes test.
    virtual bool IsInPlayer(const CDataBase* db, const std::function<bool(const CCD&)>& test) = 0;
    // Code 1: the player plays track of cd, when it shows that CD.
    virtual int PlayTrackOfCD(const CCD* cd, int code, int track, int unused) = 0;
    // The application's online archive client; null when there is none.
    virtual CCDArchive* GetCDArchive() = 0;
    // The catalog db has written the CD cdId: views that show it read it
    // again, so that none writes its older copy back.
    virtual void CDChanged(const CDataBase* /*db*/, long /*cdId*/) {}
    // Sends cd of the catalog db to archive, its questions and wait window
    // over parent; with no archive reachable the user may put it into the
    // catalog's queue.
    virtual void UploadCD(wxWindow* parent, const CCDArchive& archive, CCD& cd, CDataBase* db) = 0;
    // The main view mainView prints the CDs of filter for the catalog
    // window; its dialogs and messages belong to window.
    virtual void PrintCatalogWindow(wxView* mainView, CSelection& filter, wxWindow* window) = 0;
};

// The shell installs its host; null before that.
void SetCatalogHost(ICatalogHost* host);
ICatalogHost* GetCatalogHost();

// The document that keeps a catalog window.
class ICatalogDocument
{
public:
    virtual ~ICatalogDocument() = default;

    // The window goes away: the document forgets it, if it is its window.
    virtual void ForgetCatalogWindow(const CCatalogFrameWnd* window) = 0;
};

#pragma once

// Copies CD records with their tracks from one catalog into another: CDs
// the target lacks are added, duplicates are overwritten or skipped as the
// user answers (answers "for all" stay for the rest of the run), and the
// categories and media the copies need are created in the target. The run
// is one transaction in the target: the progress window's Cancel and the
// session's end stop it at its next CD and leave the target as it was. No
// window: the caller asks the user and shows the progress.

#include "SqlText.h"

#include <wx/string.h>

#include <functional>

class CCD;

class CDataBase;
class CDataBaseProgressDlg;

class CCatalogCopy
{
public:
    // Answers to a duplicate (the duplicate dialog's button ids).
    enum EAnswer
    {
        Overwrite = 1004,
        OverwriteAll = 1005,
        Skip = 1006,
        SkipAll = 1007,
        CancelRun = 5101 // wxID_CANCEL
    };
    // Asked for each duplicate unless an answer for all was given: the
    // source CD's artist and title; returns an EAnswer.
    using AskDuplicate = std::function<int(const wxString& artist, const wxString& title)>;
    // Told after each CD (copied, skipped or overwritten).
    using Progress = std::function<void(long processed, long total)>;

    struct SResult
    {
        long added = 0;
        long updated = 0;
        long processed = 0;
        bool started = false; // false: the source query did not run
        bool completed = false; // false: cancelled, or a category or medium could not be made
        bool rolledBack = false; // the target is as before (counts 0): stopped, or its commit failed
        bool cancelled = false;  // by the progress window's Cancel
        bool stopped = false;    // by the session's end
    };

    CCatalogCopy(CDataBase& source, CDataBase& target, AskDuplicate ask) :
        m_source(source), m_target(target), m_ask(std::move(ask))
    {
    }

    // Copies the source's CDs that match condition (empty: all of them).
    // progressDlg (may be null) follows the source query's rows; its Cancel
    // rolls the run back.
    SResult Run(const CSqlText& condition, CDataBaseProgressDlg* progressDlg = nullptr,
                const Progress& progress = nullptr);

    // Whether two paths name one file (the open catalog may be neither
    // source nor target of a copy).
    static bool IsSameFile(const wxString& a, const wxString& b);

private:
    enum class EStep
    {
        Next,
        EndRun, // the run ends here and keeps what it did
        Stop    // the run ends here and is rolled back
    };
    // Copies (or skips) the source's current CD.
    EStep CopyOne(CCD& source, CCD& target, SResult& result);
    // Overwrites the target's CD duplicate with the source's, as answered.
    EStep CopyDuplicate(CCD& source, CCD& target, long duplicate, SResult& result);
    // Adds or overwrites in a savepoint of its own: a CD that fails leaves
    // nothing behind and the run goes on, as before.
    bool WriteOne(CCD& target);
    bool IsStopped() const;
    // The target's lists after a rollback: what the run made is gone again.
    void ReadTargetLists();

    // The target gets the category and medium of a copy; false when it cannot.
    bool MakeListsInTarget(const wxString& category, const wxString& medium);

    CDataBase& m_source;
    CDataBase& m_target;
    AskDuplicate m_ask;
    int m_remembered = 0;
    CDataBaseProgressDlg* m_pProgressDlg = nullptr;
    bool m_bSessionEnds = false;
};

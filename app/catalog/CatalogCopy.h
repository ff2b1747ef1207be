#pragma once

// Copies CD records with their tracks from one catalog into another: CDs
// the target lacks are added, duplicates are overwritten or skipped as the
// user answers (answers "for all" stay for the rest of the run), and the
// categories and media the copies need are created in the target. No
// window: the caller asks the user and shows the progress.

#include "SqlText.h"

#include <wx/string.h>

#include <functional>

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
    };

    CCatalogCopy(CDataBase& source, CDataBase& target, AskDuplicate ask) :
        m_source(source), m_target(target), m_ask(std::move(ask))
    {
    }

    // Copies the source's CDs that match condition (empty: all of them).
    // progressDlg (may be null) follows the source query's rows.
    SResult Run(const CSqlText& condition, CDataBaseProgressDlg* progressDlg = nullptr,
                const Progress& progress = nullptr);

    // Whether two paths name one file (the open catalog may be neither
    // source nor target of a copy).
    static bool IsSameFile(const wxString& a, const wxString& b);

private:
    // The target gets the category and medium of a copy; false when it cannot.
    bool MakeListsInTarget(const wxString& category, const wxString& medium);

    CDataBase& m_source;
    CDataBase& m_target;
    AskDuplicate m_ask;
};

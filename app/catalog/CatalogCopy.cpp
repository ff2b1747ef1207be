/*
 * Copies matching CDs from the source database into the target inside one outer transaction, each
 * CD in a nested one of its own. Run walks the source query and calls CopyOne. CopyOne fills the
 * target record from the source and checks for a duplicate. A new CD gets its category and medium
 * made, then is written. A duplicate goes to CopyDuplicate, which asks through m_ask unless an
 * answer for all is remembered. Each step returns Next to go on, EndRun to stop and keep the work,
 * or Stop to roll everything back.
 */
#include "catalog/CatalogCopy.h"

#include "CD.h"
#include "DataBase.h"
#include "DataBaseProgressDlg.h"
#include "EventPump.h"

#include <wx/defs.h>
#include <wx/filename.h>

// The ask callback may return the dialog's cancel id, so CancelRun must equal it; otherwise
// compilation fails.
static_assert(static_cast<int>(CCatalogCopy::CancelRun) == static_cast<int>(wxID_CANCEL));

bool CCatalogCopy::IsSameFile(const wxString& a, const wxString& b)
{
    // An empty path never matches, not even another empty one.
    if (a.empty() || b.empty())
        return false;
    wxFileName first(a);
    wxFileName second(b);
    // Resolves "..", "~" and relative paths, so two spellings of one path compare equal.
    first.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_TILDE);
    second.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_TILDE);
    if (first == second)
        return true;
    // Links and second names of one file.
    return first.FileExists() && second.FileExists() && first.SameAs(second);
}

bool CCatalogCopy::MakeListsInTarget(const wxString& category, const wxString& medium)
{
    // A CD without a category (medium) needs none in the target.
    return (category.empty() || m_target.CreateCategory(category, 1)) &&
           (medium.empty() || m_target.CreateMedium(medium, 1));
}

bool CCatalogCopy::IsStopped() const
{
    // The progress dialog may be null; then only the session's end stops the run.
    return m_bSessionEnds || (m_pProgressDlg && m_pProgressDlg->IsCancelled());
}

void CCatalogCopy::ReadTargetLists()
{
    m_target.ReadAllCategories();
    m_target.ReadAllMedia();
}

bool CCatalogCopy::WriteOne(CCD& target)
{
    if (!m_target.BeginTransaction())
        return false;
    const bool written = target.Write();
    // A failed write marked the savepoint: its commit rolls the CD back.
    return m_target.CommitTransaction() && written;
}

CCatalogCopy::EStep CCatalogCopy::CopyDuplicate(CCD& source, CCD& target, long duplicate, SResult& result)
{
    int answer = m_remembered;
    // Only OverwriteAll and SkipAll are reused; any other answer is asked again at the next
    // duplicate. Without m_ask every duplicate is skipped.
    if (answer != OverwriteAll && answer != SkipAll)
        answer = m_remembered = m_ask ? m_ask(source.GetArtist()->m_szArtistName, source.m_szTitel) : Skip;
    // The session's end closes the question too: its answer is not the user's.
    if (IsStopped())
        return EStep::Stop;
    if (answer == CancelRun)
        return EStep::EndRun;
    // Any other answer, even an unknown value, skips the CD, which still counts as processed.
    if (answer != Overwrite && answer != OverwriteAll)
        return EStep::Next;
    if (!MakeListsInTarget(source.GetCategory()->m_strName, source.GetMedium()->m_strName))
        return EStep::EndRun;
    // The duplicate keeps its id: its lists, loans and links stay its own.
    if (target.GetRecordFromID(duplicate))
    {
        target.Copy(source);
        if (WriteOne(target))
            ++result.updated;
    }
    return EStep::Next;
}

CCatalogCopy::EStep CCatalogCopy::CopyOne(CCD& source, CCD& target, SResult& result)
{
    target.Clear();
    target.Copy(source);
    const long duplicate = target.IsCDInDataBase();
    // A nonzero result is used as the id of the matching target CD.
    if (duplicate != 0)
        return CopyDuplicate(source, target, duplicate, result);
    if (!MakeListsInTarget(source.GetCategory()->m_strName, source.GetMedium()->m_strName))
        return EStep::EndRun;
    if (WriteOne(target))
        ++result.added;
    return EStep::Next;
}

CCatalogCopy::SResult CCatalogCopy::Run(const CSqlText& condition, CDataBaseProgressDlg* progressDlg,
                                        const Progress& progress)
{
    SResult result;
    // An answer for all lasts one run only.
    m_remembered = 0;
    m_pProgressDlg = progressDlg;
    m_bSessionEnds = false;
    // The query lets events through for its progress window: a plain close
    // waits for the run, the session's end stops it at its next CD.
    CEventPump pump([this] { m_bSessionEnds = true; }, CEventPump::EStopFor::SessionEnd);
    CCD source(&m_source);
    if (progressDlg)
        source.SetProgressDlg(progressDlg, 1);
    CCD target(&m_target);
    // A failed query returns with started false and no transaction begun.
    if (!source.QueryStart(condition.GetSql(), wxString(), condition.GetValues()))
        return result;
    if (!m_target.BeginTransaction())
    {
        source.QueryEnd();
        return result;
    }
    result.started = true;
    const long total = source.GetCount();
    EStep step = EStep::Next;
    for (bool found = source.QueryFindFirst(); found; found = source.QueryFindNext())
    {
        // Checked before each CD, so a Cancel takes effect at the next CD.
        step = IsStopped() ? EStep::Stop : CopyOne(source, target, result);
        if (step != EStep::Next)
            break;
        // Skipped CDs count too, so progress runs up to total, e.g. (3, 10).
        ++result.processed;
        if (progress)
            progress(result.processed, total);
    }
    source.QueryEnd();
    result.completed = step == EStep::Next;
    result.cancelled = step == EStep::Stop && !m_bSessionEnds;
    result.stopped = step == EStep::Stop && m_bSessionEnds;
    // Stop rolls back and, by short-circuit, skips the commit; EndRun commits, e.g. 5 CDs added
    // before a failed category stay with completed false.
    if (step == EStep::Stop)
        m_target.RollbackTransaction();
    result.rolledBack = step == EStep::Stop || !m_target.CommitTransaction();
    if (result.rolledBack)
    {
        // After a rollback the counts are zeroed and the target's lists are read again, dropping
        // categories and media the run made.
        result.added = result.updated = 0;
        ReadTargetLists();
    }
    // The dialog pointer is not kept past the run.
    m_pProgressDlg = nullptr;
    return result;
}

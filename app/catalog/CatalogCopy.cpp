#include "catalog/CatalogCopy.h"

#include "CD.h"
#include "DataBase.h"

#include <wx/defs.h>
#include <wx/filename.h>

static_assert(static_cast<int>(CCatalogCopy::CancelRun) == static_cast<int>(wxID_CANCEL));

bool CCatalogCopy::IsSameFile(const wxString& a, const wxString& b)
{
    if (a.empty() || b.empty())
        return false;
    wxFileName first(a);
    wxFileName second(b);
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

CCatalogCopy::SResult CCatalogCopy::Run(const CSqlText& condition, CDataBaseProgressDlg* progressDlg,
                                        const Progress& progress)
{
    SResult result;
    CCD source(&m_source);
    if (progressDlg)
        source.SetProgressDlg(progressDlg, 1);
    CCD target(&m_target);
    if (!source.QueryStart(condition.GetSql(), wxString(), condition.GetValues()))
        return result;
    result.started = true;
    const long total = source.GetCount();
    int remembered = 0;
    bool found = source.QueryFindFirst();
    for (; found; found = source.QueryFindNext())
    {
        target.Clear();
        target.Copy(source);
        const long duplicate = target.IsCDInDataBase();
        const wxString category = source.GetCategory()->m_strName;
        const wxString medium = source.GetMedium()->m_strName;
        if (duplicate == 0)
        {
            if (!MakeListsInTarget(category, medium))
                break;
            if (target.Add())
                ++result.added;
        }
        else
        {
            int answer = remembered;
            if (answer != OverwriteAll && answer != SkipAll)
                answer = remembered = m_ask ? m_ask(source.GetArtist()->m_szArtistName, source.m_szTitel) : Skip;
            if (answer == CancelRun)
                break;
            if (answer == Overwrite || answer == OverwriteAll)
            {
                if (!MakeListsInTarget(category, medium))
                    break;
                // The duplicate keeps its id: its lists, loans and links stay its own.
                if (target.GetRecordFromID(duplicate))
                {
                    target.Copy(source);
                    if (target.Write())
                        ++result.updated;
                }
            }
        }
        ++result.processed;
        if (progress)
            progress(result.processed, total);
    }
    // The loop ends early only by a break: Cancel, or lists the target refused.
    result.completed = !found;
    source.QueryEnd();
    return result;
}

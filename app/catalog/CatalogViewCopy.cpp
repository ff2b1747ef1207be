// The catalog view's Export and Import: copying CDs with their tracks
// between the open catalog and another catalog file.

#include "catalog/CatalogView.h"

#include "catalog/CatalogCopy.h"
#include "catalog/CatalogFrameWnd.h"
#include "catalog/DupRecordDlg.h"

#include "AppServices.h"
#include "DataBase.h"
#include "DataBaseProgressDlg.h"
#include "MessageBoxes.h"
#include "Selection.h"

#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/utils.h>

namespace
{
int AskDuplicate(const wxString& artist, const wxString& title)
{
    CDupRecordDlg question(nullptr);
    question.m_strArtist = artist;
    question.m_strTitle = title;
    return question.ShowModal();
}

// wx's file-dialog filter from the string table's (without its closing "||").
wxString CatalogFileFilter()
{
    wxString filter = get_string(181);
    while (filter.EndsWith("|"))
        filter.RemoveLast();
    return filter;
}

wxString ProgramFolder()
{
    IAppServices* services = GetAppServices();
    return services ? services->GetProgramDirectory() : wxString();
}

void ShowCopyResult(const CCatalogCopy::SResult& result)
{
    // The user's Cancel needs no answer, and the session's end waits for none.
    if (result.cancelled || result.stopped)
        return;
    MessageResBox(424, wxOK | wxICON_INFORMATION, static_cast<int>(result.added), static_cast<int>(result.updated));
}
} // namespace

void CCatalogView::ExportCDs()
{
    wxFileDialog dialog(this, get_string(423) + ":", wxString(), wxString(), CatalogFileFilter(),
                        wxFD_SAVE);
    dialog.SetFilterIndex(0);
    if (dialog.ShowModal() != wxID_OK)
        return;
    wxString path = dialog.GetPath();
    if (!path.Lower().EndsWith(".mvk") && dialog.GetFilterIndex() == 0)
        path += ".mvk";
    ExportCDsTo(path);
}

void CCatalogView::ImportCDs()
{
    wxFileDialog dialog(this, get_string(425) + ":", wxString(), wxString(), CatalogFileFilter(),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return;
    ImportCDsFrom(dialog.GetPath());
}

bool CCatalogView::ExportCDsTo(const wxString& path)
{
    // The open catalog would copy into itself.
    if (CCatalogCopy::IsSameFile(path, m_pDataBase->GetDataBasePath()))
    {
        ErrorResBox(Frame(), 39272);
        return false;
    }
    const bool created = !wxFileExists(path);
    if (created && !CDataBase::Create(path, ProgramFolder() + "template.org"))
        return false;
    CDataBase other;
    if (!other.Open(path, 0, 0))
        return false;
    other.ReadAllTables();

    CCatalogCopy::SResult result;
    {
        CDataBaseProgressDlg progress(this, get_string(565));
        progress.Show();
        wxWindowDisabler modal(&progress);
        wxBusyCursor wait;
        const CSelection& filter = Frame()->m_Filter;
        // Only the filter's CD criteria choose what goes.
        CSqlText condition;
        if (!filter.IsEmptyCD())
            condition = m_pDataBase->GetCDWhereString(filter, 0, 1, 1);
        CCatalogCopy copy(*m_pDataBase, other, AskDuplicate);
        result = copy.Run(condition, &progress);
        other.Close();
        // A stopped run leaves no catalog behind that the user did not have.
        if (result.rolledBack && created)
            wxRemoveFile(path);
        progress.Hide();
        ShowCopyResult(result);
    }
    return result.started;
}

bool CCatalogView::ImportCDsFrom(const wxString& path)
{
    if (CCatalogCopy::IsSameFile(path, m_pDataBase->GetDataBasePath()))
    {
        ErrorResBox(Frame(), 39272);
        return false;
    }
    CDataBase other;
    if (!other.Open(path, 0, 0))
        return false;
    other.ReadAllCategories();
    other.ReadAllCodes();
    other.ReadAllMedia();

    CCatalogCopy::SResult result;
    {
        CDataBaseProgressDlg progress(this, get_string(442));
        progress.Show();
        wxWindowDisabler modal(&progress);
        wxBusyCursor wait;
        auto showCount = [&progress](long processed, long total)
        {
            progress.SetText(wxString::Format(get_string(405), static_cast<int>(processed), static_cast<int>(total)));
            progress.Update();
        };
        CCatalogCopy copy(other, *m_pDataBase, AskDuplicate);
        result = copy.Run(CSqlText(), &progress, showCount);
        other.Close();
        progress.Hide();
        ShowCopyResult(result);
    }
    // A run rolled back left the catalog as the view shows it.
    if (!result.rolledBack && (result.processed > 0 || result.updated > 0))
        RefreshCatalog();
    return result.started;
}

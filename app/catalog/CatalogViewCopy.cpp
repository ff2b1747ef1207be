// The catalog view's Export and Import: copying CDs with their tracks
// between the open catalog and another catalog file.

#include "catalog/CatalogView.h"

#include "catalog/CatalogCopy.h"
#include "catalog/CatalogFrameWnd.h"

#include "AppServices.h"
#include "DataBase.h"
#include "DataBaseProgressDlg.h"
#include "MessageBoxes.h"
#include "Selection.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

namespace
{
// "Doppelte CD gefunden": what to do with a CD the target holds already.
// Each button ends the dialog with its own id.
class CDuplicateCDQuestion : public wxDialog
{
public:
    CDuplicateCDQuestion(const wxString& artist, const wxString& title)
        : wxDialog(nullptr, wxID_ANY, "Doppelte CD gefunden")
    {
        auto* top = new wxBoxSizer(wxVERTICAL);
        top->Add(new wxStaticText(this, wxID_ANY, "Die folgende CD ist der Datenbank schon vorhanden."), 0,
                 wxALL, 8);
        auto* grid = new wxFlexGridSizer(2, 4, 8);
        grid->Add(new wxStaticText(this, wxID_ANY, "Interpret:"));
        grid->Add(new wxStaticText(this, 1122, artist));
        grid->Add(new wxStaticText(this, wxID_ANY, "Titel:"));
        grid->Add(new wxStaticText(this, 1008, title));
        top->Add(grid, 0, wxLEFT | wxRIGHT, 16);
        top->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("Soll die CD überschrieben werden?")), 0,
                 wxALL, 8);
        auto* buttons = new wxBoxSizer(wxHORIZONTAL);
        const std::pair<int, const char*> kButtons[] = {{CCatalogCopy::Overwrite, "&Ja"},
                                                        {CCatalogCopy::OverwriteAll, "Ja für &alle"},
                                                        {CCatalogCopy::Skip, "&Nein"},
                                                        {CCatalogCopy::SkipAll, "Nein &für alle"},
                                                        {wxID_CANCEL, "&Abbrechen"}};
        for (const auto& [id, text] : kButtons)
        {
            auto* button = new wxButton(this, id, wxString::FromUTF8(text));
            button->Bind(wxEVT_BUTTON, [this, id = id](wxCommandEvent&) { EndModal(id); });
            buttons->Add(button, 0, wxALL, 4);
        }
        top->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 4);
        SetSizerAndFit(top);
        SetEscapeId(wxID_CANCEL);
        CentreOnScreen();
    }
};

int AskDuplicate(const wxString& artist, const wxString& title)
{
    CDuplicateCDQuestion question(artist, title);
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
    if (!wxFileExists(path) && !CDataBase::Create(path, ProgramFolder() + "template.org"))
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
    if (result.processed > 0 || result.updated > 0)
        RefreshCatalog();
    return result.started;
}

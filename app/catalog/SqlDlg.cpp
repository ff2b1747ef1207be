/*
 * Runs a user-typed SELECT on the catalog without blocking the dialog. The statement is prepared
 * on the GUI thread, a worker thread fetches the rows, and the worker posts the outcome back with
 * CallAfter. m_pRunning holds the query while it runs and doubles as the flag that turns the run
 * button into a stop button. m_Worker is joined before a new thread is assigned, in the done
 * handler and on destruction, since a joinable std::thread must not be overwritten or destroyed.
 */
#include "catalog/SqlDlg.h"

#include "FreeSql.h"
#include "GridListCtrl.h"
#include "MessageBoxes.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{
constexpr int kColumnWidth = 90;
constexpr unsigned kQueryFailed = 39603;

void ShowText(const wxString& text)
{
    // Messages go to the main window under the application title, with kMessageBoxTextLimit passed
    // as the limit.
    melmisc_detail::ShowBox(melmisc_detail::MainWindow(), text, melmisc_detail::AppTitle(), wxOK, kMessageBoxTextLimit);
}

const char* const kRunLabel = "&Abfrage starten...";
const char* const kStopLabel = "&Abbrechen";
} // namespace

CSqlDlg::CSqlDlg(CDataBase* db, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "SQL-Abfrage", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_pDataBase(db)
{
    m_pStatement = new wxComboBox(this, ID_STATEMENT, wxString(), wxDefaultPosition, wxSize(360, -1));
    for (const char* sample : kSqlSamples)
        m_pStatement->Append(sample);
    m_pRun = new wxButton(this, ID_RUN, kRunLabel);
    // As the default button, the run button is pressed by Enter in the statement box.
    m_pRun->SetDefault();
    m_pResult = new CGridListCtrl(this, ID_RESULT, GRIDLIST_GRID_LINES);
    m_pCount = new wxStaticText(this, ID_COUNT, wxString(), wxDefaultPosition, wxDefaultSize,
                                wxBORDER_SUNKEN | wxST_NO_AUTORESIZE);

    auto* line = new wxBoxSizer(wxHORIZONTAL);
    line->Add(m_pStatement, 1, wxALIGN_CENTER_VERTICAL);
    line->Add(m_pRun, 0, wxLEFT, 6);
    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(m_pCount, 1, wxALIGN_CENTER_VERTICAL);
    bottom->Add(new wxButton(this, wxID_CANCEL, wxString::FromUTF8("&Schließen")), 0, wxLEFT, 6);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(line, 0, wxEXPAND | wxALL, 10);
    top->Add(m_pResult, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
    top->Add(bottom, 0, wxEXPAND | wxALL, 10);
    SetSizer(top);
    SetMinSize(wxSize(475, 345));
    SetSize(wxSize(560, 400));
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { RunQuery(); }, ID_RUN);
}

CSqlDlg::~CSqlDlg()
{
    StopQuery();
}

void CSqlDlg::RunQuery()
{
    // The one button both starts and stops, depending on whether a query is held.
    if (IsQueryRunning())
        StopQuery();
    else
        StartQuery();
}

void CSqlDlg::StopQuery()
{
    // m_pRunning stays set here; OnQueryDone clears it when the worker's report arrives.
    if (m_pRunning)
        m_pRunning->Stop();
    // The worker ends soon after Stop; its report is then dropped with the
    // dialog or handled as a stopped query.
    if (m_Worker.joinable())
        m_Worker.join();
}

void CSqlDlg::StartQuery()
{
    auto query = std::make_shared<CSqlQuery>();
    wxString error;
    switch (query->Prepare(*m_pDataBase, m_pStatement->GetValue(), error))
    {
    // Empty text does nothing, with no message.
    case SqlNothing:
        return;
    case SqlNotSelect:
        ShowText("Kein select.");
        return;
    case SqlRefused:
        // The previous result stays.
        ErrorBox(error);
        return;
    default:
        break;
    }
    // A finished worker may still be joinable, and assigning to a joinable std::thread would
    // terminate the program.
    if (m_Worker.joinable())
        m_Worker.join();
    // Set before the thread starts so IsQueryRunning is true and the button stops this query.
    m_pRunning = query;
    m_pRun->SetLabel(kStopLabel);
    m_pCount->SetLabel(wxString::FromUTF8("Abfrage läuft..."));
    // The worker captures its own copy of the query pointer, so the query lives until Fetch
    // returns even after m_pRunning is reset.
    m_Worker = std::thread(
        [this, query]()
        {
            auto result = std::make_shared<SSqlResult>();
            wxString failure;
            const ESqlRun run = query->Fetch(*result, failure);
            // The outcome reaches the GUI thread inside the posted call; the controls are touched
            // only there.
            CallAfter([this, run, result, failure]() { OnQueryDone(run, result, failure); });
        });
}

void CSqlDlg::OnQueryDone(ESqlRun run, const std::shared_ptr<SSqlResult>& result, const wxString& error)
{
    // The worker posts this as its last step, so the join waits only for that thread to return.
    if (m_Worker.joinable())
        m_Worker.join();
    m_pRunning.reset();
    m_pRun->SetLabel(kRunLabel);
    m_pCount->SetLabel(wxString());
    // A stopped query falls to default: no message, and the grid keeps the previous result.
    switch (run)
    {
    case SqlRows:
        ShowResult(*result);
        break;
    case SqlNoRows:
        ShowText("Keinen Datensatz gefunden.");
        break;
    case SqlRefused:
        ErrorBox(error.empty() ? get_string(kQueryFailed) : error);
        break;
    default:
        break;
    }
}

void CSqlDlg::ShowResult(const SSqlResult& result)
{
    // Freeze holds repaints until all rows are in.
    m_pResult->Freeze();
    m_pResult->DeleteAllItems();
    m_pResult->DeleteAllColumns();
    for (const wxString& column : result.m_Columns)
        m_pResult->AppendColumn(column, wxLIST_FORMAT_LEFT, kColumnWidth);
    for (const auto& row : result.m_Rows)
    {
        // A row's first cell goes in with InsertItem and the rest with SetItem; an empty row gives
        // an empty line.
        long item = m_pResult->InsertItem(m_pResult->GetItemCount(), row.empty() ? wxString() : row[0]);
        for (size_t c = 1; c < row.size(); ++c)
            m_pResult->SetItem(item, static_cast<int>(c), row[c]);
    }
    m_pResult->Thaw();
    // m_bCut picks the text saying only the first rows are shown; the number is the count of rows
    // held.
    const wxString count = result.m_bCut ? wxString::FromUTF8("Nur die ersten %d gefundenen Einträge werden gezeigt")
                                         : wxString::FromUTF8("%d gefundene Einträge");
    m_pCount->SetLabel(wxString::Format(count, static_cast<int>(result.m_Rows.size())));
}

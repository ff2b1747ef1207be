#pragma once

// One fill of the catalog window's CD list or track list, without a window:
// it runs the catalog's list statement, turns each record into the cells of
// the chosen columns and hands the rows to the host in batches, letting
// waiting window input through so that Cancel, Refresh, a mode change or
// closing can arrive meanwhile: every 100 records, or, with a pump interval,
// after the first record and the first screenful and then every interval.

#include "catalog/CatalogRows.h"

#include <wx/string.h>

#include <chrono>
#include <functional>
#include <map>

class CDataBase;
class CDbStatement;
class CFieldList;
class CSelection;
class CSqlText;

// What the fill needs of the window that shows it.
class ICatalogFillHost
{
public:
    virtual ~ICatalogFillHost() = default;
    // The progress display appears with its label / disappears.
    virtual void ShowProgress(const wxString& label) = 0;
    virtual void HideProgress() = 0;
    virtual void SetProgressRange(long count) = 0;
    virtual void SetProgressPos(long position) = 0;
    // More rows are ready to be shown (the rows read so far).
    virtual void RowsArrived(long rows) = 0;
    // Handles the waiting input; false when the program is quitting.
    virtual bool PumpMessages() = 0;
    // False once the window was closed while input was handled.
    virtual bool IsWindowAlive() = 0;
    // The count pane's text after a fill that ran.
    virtual void SetCountText(const wxString& text) = 0;
};

class CCatalogFill
{
public:
    enum EResult
    {
        NotStarted, // the statement could not run: rows empty, count unchanged
        Completed,
        Aborted, // Cancel, or a new refresh
        Quitting // the program is quitting
    };
    static constexpr long kPumpEvery = 100;
    // The rows of a first screen: shown at once, before the next interval.
    static constexpr long kFirstScreenRows = 60;

    // Zero (the start): input goes through every kPumpEvery records. Else
    // it goes through after the first record and the first screen, then
    // once an interval has passed (checked every kPumpEvery records): each
    // pass through the window's idle work costs as much as the rows shown
    // so far, so a pass per 100 records made a long fill quadratic.
    void SetPumpInterval(std::chrono::steady_clock::duration interval) { m_pumpInterval = interval; }

    // Fills rows with the list of mode (ShowCDList or ShowTrackList).
    // recordFolder: where recorded files named without a folder live.
    EResult Run(CDataBase& db, int mode, const CSelection& filter, const CSelection& quickSearch,
                const CFieldList& columns, const wxString& recordFolder, CCatalogRows& rows, ICatalogFillHost& host);

    // Fills the artists at the root of the tree, in their sort order;
    // addArtist adds one (id, name, group, sex).
    using AddArtist = std::function<void(long, const wxString&, int, int)>;
    EResult RunArtists(CDataBase& db, const CSelection& filter, const CSelection& quickSearch,
                       const AddArtist& addArtist, ICatalogFillHost& host);

    bool IsRunning() const { return m_bFillRunning; }
    // Cancels a running fill at its next check.
    void Abort() { m_bAbort = true; }
    bool IsAborting() const { return m_bAbort; }
    // The number of rows of the last fill.
    long GetCount() const { return m_nCount; }

    // The full path under which a recorded file is looked for.
    static wxString ResolveRecordedFile(const wxString& name, const wxString& recordFolder);

private:
    // Where a fill's row count, its progress range, comes from: a column of
    // every row, or else asked once the first screen is shown (given
    // whether the statement stands on a further row).
    struct SRowCount
    {
        int column = -1;
        std::function<long(bool hasRecord)> atFirstScreen;
    };
    // The record loop of every fill: addRow takes the current record and
    // returns the number of rows (items) shown so far.
    EResult Walk(CDbStatement& st, const std::function<long()>& addRow, const SRowCount& rowCount,
                 ICatalogFillHost& host, unsigned noun);
    bool IsPumpDue(long count) const;

    bool m_bFillRunning = false;
    bool m_bAbort = false;
    long m_nCount = 0;
    std::chrono::steady_clock::duration m_pumpInterval{0};
    std::chrono::steady_clock::time_point m_lastPump;
};

// Reads the cells of one list row from a statement of the catalog's lists.
class CCatalogCells
{
public:
    CCatalogCells(const CDataBase& db, const CDbStatement& statement, int mode, bool joined, const CFieldList& columns);

    long GetRowID() const;
    std::vector<wxString> GetCells() const;
    wxString GetRecordedFile() const;

private:
    wxString CellText(unsigned fieldId, int column) const;

    const CDataBase& m_db;
    const CDbStatement& m_st;
    std::vector<unsigned> m_fields;
    std::vector<int> m_columns; // result column of each field, -1 none
    int m_idColumn = -1;
    int m_recordedColumn = -1;
    std::map<long, wxString> m_cdSets;
};

#pragma once

// One catalog file (.mvk, an SQLite database made from template.org): the
// open connection, the catalog's lists (categories, media, codes) and
// properties (date field, user fields), name and id lookups, date texts and
// the changes to the lists. Records live in their own classes (CCD, CTrack,
// CArtist, ...); searching through a selection is added in DataBaseSearch.

#include "CDArtistWatch.h"
#include "DbConnection.h"
#include "DbValue.h"
#include "ImportDisc.h"
#include "SqlText.h"
#include "files/OpenFileLock.h"

#include <wx/string.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CCDInfo;
class CDbTransaction;
class CFieldList;
class CSelection;
class wxGauge;
class wxItemContainer;
class wxWindow;
struct CSearchState;

// The catalog format this library writes.
constexpr int kCatalogVersion = 801;
// Limits the program's lists allow; the storage itself has none.
constexpr int kMaxCategories = 100;
constexpr int kMaxTracks = 199;

// What FindFirst hands out, one row per found record:
enum EFindMode : int
{
    FindRestart = -1,      // the last search again from its first row
    FindCDsWithTracks = 0, // CDs with all their track rows
    FindCDs = 2,           // CDs without track rows
    FindCDList = 3,        // CDs without track rows (catalog lists)
    FindTracks = 4,        // tracks, each in the first track row of its CD
    FindLentCDs = 5        // lent CDs without track rows
};

// Columns of a search row a caller may leave out when it shows none of
// them (CDataBase::Select): those that cost a look-up of their own, and the
// CD's free texts (codes, comment, archive number, date, cover, user fields).
enum ESearchColumns : unsigned
{
    SearchCategory = 1,
    SearchMedium = 2,
    SearchCDSet = 4,
    SearchIdentity = 8,
    SearchCDTexts = 16,
    SearchAllColumns = 31
};

// Tables a condition or an order may name (GetOrderString).
enum ESqlTables : int
{
    SqlTableCD = 1,
    SqlTableArtist = 2,
    SqlTableLied = 4
};

// User-field types (the type bytes).
enum EUserFieldType : uint8_t
{
    FieldText = 0,
    FieldNumber = 1,
    FieldYesNo = 2,
    FieldCurrency = 3,
    FieldDate = 4
};

// Date formats of the date field; dates are stored as "yyyymmdd" (shorter
// for the month and year formats), free text as typed.
enum EDateFormat : uint8_t
{
    DateDayMonthYear = 0,
    DateMonthYear = 1,
    DateYear = 2,
    DateFree = 3
};

class CDataBase
{
public:
    CDataBase();
    ~CDataBase();
    CDataBase(const CDataBase&) = delete;
    CDataBase& operator=(const CDataBase&) = delete;

    // Makes a new catalog file as a copy of the template; nonzero on success.
    static int Create(const wxString& newPath, const wxString& templatePath);

    // Opens a catalog file; 1 on success, 0 when the file is missing,
    // unreadable or no catalog (nothing is created then). readOnly opens it
    // for reading only; reportErrors also shows the reason to the user.
    // The empty path opens the object's own file again: on an open catalog
    // this only counts, and the matching Close leaves it open.
    int Open(const wxString& path, int readOnly = 0, int reportErrors = 0);
    void Close();
    bool IsDataBaseOpened() const { return m_db.IsOpen(); }
    bool IsReadOnly() const { return m_db.IsReadOnly(); }
    const wxString& GetDataBasePath() const { return m_strPath; }
    void SetDataBasePath(const wxString& path) { m_strPath = path; }
    // Why the last Open failed (empty after success).
    const wxString& GetLastError() const { return m_strLastError; }

    // The open connection, for the version check, the search and free SQL.
    CDbConnection& GetConnection() { return m_db; }

    // Lists and properties, read after every opening.
    bool ReadAllTables();
    bool ReadAllCategories();
    bool ReadAllCodes();
    bool ReadAllMedia();
    bool ReadDBProperties();
    bool WriteDBProperties();
    bool WriteAllCodes();

    // Runs one statement; TRUE on success. Values from outside go in params.
    bool ExecuteSQL(const wxString& statement);
    bool ExecuteSQL(const wxString& statement, const CDbValues& params);
    // The first column of the first row as text; found tells whether there was a row.
    wxString Abfrage(const wxString& statement, bool* found = nullptr);
    wxString Abfrage(const wxString& statement, const CDbValues& params, bool* found = nullptr);
    // The same as an integer (0 without a row).
    long AbfrageInt(const wxString& statement);
    long AbfrageInt(const wxString& statement, const CDbValues& params);

    // Explicit transactions of the callers; they nest with the library's own.
    // When a record write of the library fails inside one, its commit rolls
    // the whole unit back and returns false.
    bool BeginTransaction();
    bool CommitTransaction();
    void RollbackTransaction();
    // Called by the record classes when a write of theirs failed.
    void MarkTransactionFailed();
    // True while a caller's transaction is open: a record write that fails
    // inside it fails the whole unit.
    bool IsInTransaction() const { return !m_transactions.empty(); }

    // Lookups.
    wxString GetCategoryFromID(long id) const;
    wxString GetMediumFromID(long id) const;
    // The id of an artist or CD set by name, created when missing (created
    // tells whether it was). An empty CD-set name is no set (0).
    long GetIDFromArtist(const wxString& name, bool* created = nullptr);
    long GetIDFromCDSet(const wxString& name, bool* created = nullptr);
    // 0 when the catalog has no category / medium of that name.
    long GetIDFromCategory(const wxString& name) const;
    long GetIDFromMedium(const wxString& name) const;
    // The first artist (in name order) whose name begins with text, case
    // ignored; 1 and its full name when there is one, else 0.
    int FindArtist(const wxString& text, wxString& fullName);
    // The id of a CD that has this archive number, 0 for none.
    long CheckArchiveNumber(const wxString& number);

    // Dates between the stored form and the form shown in the date format.
    wxString DateShort2Long(const wxString& stored) const;
    wxString DateLong2Short(const wxString& shown) const;
    bool DateCheckFormat(const wxString& shown) const;
    // A search bound: a date that DateCheckFormat takes, or a coarser one
    // of the same format (the year, or month and year, of a day date).
    bool DateCheckSearchBound(const wxString& shown) const;
    wxString GetDateFormatString() const;
    // Sets a label to the date caption followed by ":".
    void SetDateText(wxWindow* label) const;

    // The name of a catalog field id, and a default column width in pixels.
    // A user field without caption gets a generic name when withDefault is set.
    wxString GetFieldName(int fieldId, int* width = nullptr, int withDefault = 1) const;
    // The column chooser on a field list (FieldChooserDlg.cpp): true after
    // OK with at least one column, the list then holds the chosen fields.
    bool ChooseFields(CFieldList& list, wxWindow* parent = nullptr);

    // Changes of CDs and lists; each returns nonzero on success.
    bool DeleteAllCDsFromArtist(long artistId);
    bool DeleteAllCategories();
    // True when the category / medium exists afterwards (created when missing
    // and create is set).
    bool CreateCategory(const wxString& name, int create = 1);
    bool CreateMedium(const wxString& name, int create = 1);
    // Appends a category to the file and to the lists.
    bool AddCategory(const wxString& name);
    bool UpdateCategory(const wxString& oldName, const wxString& newName);
    // Removes the category from the file; its CDs get the replacement (0 when
    // the replacement is empty or unknown). The lists stay as they are: the
    // caller moves them (index is the entry's place).
    bool DeleteCategory(const wxString& name, const wxString& replacement, int index);
    // Swaps entries n and n + 1 in the file and in the lists.
    bool SwapCategories(int n);
    bool AddMedium(const wxString& name);
    bool EditMedium(const wxString& oldName, const wxString& newName);
    bool DeleteMedium(const wxString& name, const wxString& replacement = wxString());
    bool SwapMedium(int n);

    // Combo-box fillers; the client data of each entry is the id (codes: the
    // letter). addEmpty puts an empty entry first.
    void AddCategoriesToComboBox(wxItemContainer* box, int addEmpty);
    void AddMediaToComboBox(wxItemContainer* box, int addEmpty);
    // Codes with a text, as "A: text".
    void AddCodesToComboBox(wxItemContainer* box, int addEmpty);
    void AddCDSetsToComboBox(wxItemContainer* box);

    int GetCategoryCount() const { return static_cast<int>(m_CategoryNames.size()); }
    int GetMediaCount() const { return static_cast<int>(m_MediaNames.size()); }

    // The catalog's properties, read and written directly by the program.
    wxString m_strDateField;
    uint8_t m_cDateFormat = DateDayMonthYear;
    std::array<wxString, 5> m_strCDFields;
    std::array<wxString, 5> m_strTrackFields;
    std::array<uint8_t, 5> m_cCDFieldTypes{};
    std::array<uint8_t, 5> m_cTrackFieldTypes{};

    // Categories in the catalog's order (index i of both lists is entry i).
    std::vector<long> m_CategoryIDs;
    std::vector<wxString> m_CategoryNames;
    // Media in the catalog's order.
    std::vector<long> m_MediaIDs;
    std::vector<wxString> m_MediaNames;
    // The texts of the codes A to Z.
    std::array<wxString, 26> m_Codes;

    // Set to stop a running search.
    bool m_bAbort = false;

    // ---- import of other programs' data (DataBaseImport.cpp) ----------------
    // Each adds the CDs of a file to this catalog in one transaction and
    // tells the user the outcome or the problem (boxes owned by owner, may be
    // null). Duplicates are asked through ask (none: skipped). 1 when the
    // import reached the catalog, 0 when the catalog is as it was.
    // A catalog of the predecessor (*.st): not supported, says so.
    int convert_btree(wxWindow* owner, const wxString& path, const ImportAskDuplicate& ask = {});
    // The Windows CD player's ini file; a DeluxeCD database (*.mdb) is not
    // supported and says so.
    int convert_mscd(wxWindow* owner, const wxString& path, const ImportAskDuplicate& ask = {});
    // An xmcd database in a TAR archive.
    int convert_xmcd(wxWindow* owner, const wxString& path, const ImportAskDuplicate& ask = {});

    // ---- search through a selection (DataBaseSearch.cpp) --------------------
    // Takes a copy of the selection for the next FindFirst. columns: the
    // ESearchColumns the rows must hold; the others are left empty.
    void Select(const CSelection& selection, unsigned columns = SearchAllColumns);
    // Starts the search (an EFindMode) and reads the first row into row (may
    // be null: only positions the search). Above 0 while a record was found;
    // 0 at the end, after StopSearchProcess or when the query failed.
    int FindFirst(CCDInfo* row, int mode);
    // The next row; with mode 0 it only moves on. Same results as FindFirst.
    int FindNext(CCDInfo* row, int mode = 1);
    // The number of records the running search finds.
    long GetCount();
    // The most track rows that one of the CDs the running search finds has,
    // counted by the catalog without reading the CDs.
    long GetMostTracks();
    // A progress bar that follows the search (null for none); with
    // letMessagesThrough the search handles waiting window input, so that a
    // Stop button can call StopSearchProcess.
    void SetProgressCtrl(wxGauge* gauge, int letMessagesThrough = 1);
    // Ends a running search: it reports no further record.
    void StopSearchProcess();
    // Reads one CD with all its tracks; false when there is none.
    bool ReadRecord(CCDInfo* row, long id);

    // Conditions of a selection, with their values. quick: the selection is a
    // quick search, whose artist is the artist of the statement's Artist
    // table; otherwise the artist is the CD's. first: 0 makes the text begin
    // with "AND " to follow another condition. noArtistTable: the statement
    // has no Artist table (names are then reached through sub-queries).
    // CD conditions name CD.columns, track conditions Lied.columns.
    CSqlText GetWhereString(const CSelection& selection, int quick, int first) const;
    CSqlText GetCDWhereString(const CSelection& selection, int quick, int first, int noArtistTable) const;
    CSqlText GetTrackWhereString(const CSelection& selection, int quick, int first, int noArtistTable) const;
    // The ORDER BY list of the selection's sort keys (without the words
    // ORDER BY), for the tables a statement holds (ESqlTables bits): fields of
    // other tables are left out. Empty without keys.
    wxString GetOrderString(const CSelection& selection, int tables) const;

private:
    bool OpenFile(const wxString& path, bool readOnly);
    bool IsCatalog();
    long IdOfName(const char* table, const char* idColumn, const char* nameColumn, const wxString& name) const;
    bool SwapPositions(const char* table, const char* idColumn, std::vector<long>& ids, std::vector<wxString>& names,
                       int n);
    wxString LoadText(unsigned id) const;

    CDbConnection m_db;
    // Tells other processes (another instance exporting) that the catalog is open.
    files::COpenFileLock m_openMark;
    // Whether every CD has its artist row, for the searches in artist order.
    CCDArtistWatch m_artistWatch;
    wxString m_strPath;
    wxString m_strLastError;
    int m_nOpenCount = 0;
    std::vector<std::unique_ptr<CDbTransaction>> m_transactions;
    // The state of the search (shared_ptr: its type stays private to the search).
    std::shared_ptr<CSearchState> m_pSearch;
};

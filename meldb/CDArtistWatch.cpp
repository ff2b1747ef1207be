#include "CDArtistWatch.h"

#include "DbConnection.h"
#include "DbStatement.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <string>

struct CCDArtistWatch::SState
{
    bool known = false;  // the answer below still holds
    bool everyCDHasItsArtist = false;
    int64_t dataVersion = -1;   // of the connection, when the answer was found
    int64_t schemaVersion = -1; // of the catalog's tables, likewise
    int64_t ownChanges = -1;    // rows this connection had changed by then
};

namespace
{
constexpr const char* kLostFunction = "meldb_cd_artist_lost";

// Each trigger fires on a write that may leave a CD without its artist row.
constexpr std::array<const char*, 4> kTriggers = {
    "CREATE TEMP TRIGGER IF NOT EXISTS meldb_artist_watch_cd_insert AFTER INSERT ON main.CD "
    "WHEN NOT EXISTS (SELECT 1 FROM Artist WHERE Artist.IDArtist = NEW.IDArtist) "
    "BEGIN SELECT meldb_cd_artist_lost(); END",
    "CREATE TEMP TRIGGER IF NOT EXISTS meldb_artist_watch_cd_update AFTER UPDATE OF IDArtist ON main.CD "
    "WHEN NOT EXISTS (SELECT 1 FROM Artist WHERE Artist.IDArtist = NEW.IDArtist) "
    "BEGIN SELECT meldb_cd_artist_lost(); END",
    "CREATE TEMP TRIGGER IF NOT EXISTS meldb_artist_watch_artist_delete AFTER DELETE ON main.Artist "
    "WHEN EXISTS (SELECT 1 FROM CD WHERE CD.IDArtist = OLD.IDArtist) "
    "BEGIN SELECT meldb_cd_artist_lost(); END",
    // Of any column: an update through rowid, oid or _rowid_ changes the id
    // without naming IDArtist.
    "CREATE TEMP TRIGGER IF NOT EXISTS meldb_artist_watch_artist_id AFTER UPDATE ON main.Artist "
    "WHEN NEW.IDArtist IS NOT OLD.IDArtist AND EXISTS (SELECT 1 FROM CD WHERE CD.IDArtist = OLD.IDArtist) "
    "BEGIN SELECT meldb_cd_artist_lost(); END"};

// What tells whether the answer still holds, in one read: commits of other
// connections, changes of the tables, and whether the triggers are still
// there (a caller's rollback takes back their creation too).
constexpr const char* kVersions =
    "SELECT (SELECT data_version FROM pragma_data_version), (SELECT schema_version FROM pragma_schema_version), "
    "(SELECT COUNT(*) FROM temp.sqlite_master WHERE type = 'trigger' AND name GLOB 'meldb_artist_watch_*')";

// Each artist id of the CDs once, read from the index of CD.IDArtist: a
// lookup per artist instead of one per CD.
constexpr const char* kOrphanScan =
    "SELECT EXISTS (SELECT 1 FROM (SELECT DISTINCT IDArtist FROM CD) AS Used "
    "WHERE NOT EXISTS (SELECT 1 FROM Artist WHERE Artist.IDArtist = Used.IDArtist))";

// A catalog file as it stands: which file, and the bytes of its header that
// every commit in rollback-journal mode changes (change counter, page
// count, free list), by which SQLite itself knows that its cached pages
// still hold.
struct SFileState
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    std::array<unsigned char, 16> versionBytes{};

    bool operator==(const SFileState& other) const
    {
        return device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
               versionBytes == other.versionBytes;
    }
};

// Read while the connection holds its read lock, so that no commit can come
// between the state and what is found in the file. None for a database
// without a file or in WAL mode, whose commits leave the header alone.
std::optional<SFileState> ReadFileState(CDbConnection& db)
{
    const char* path = sqlite3_db_filename(db.Handle(), "main");
    if (!path || !*path)
        return std::nullopt;
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    SFileState state;
    struct stat info{};
    std::array<unsigned char, 40> header{};
    const bool read = ::fstat(fd, &info) == 0 && ::pread(fd, header.data(), header.size(), 0) == 40;
    ::close(fd);
    constexpr unsigned char kWalVersion = 2;
    if (!read || header[18] == kWalVersion || header[19] == kWalVersion)
        return std::nullopt;
    state.device = info.st_dev;
    state.inode = info.st_ino;
    state.size = info.st_size;
    state.modified = info.st_mtim;
    std::memcpy(state.versionBytes.data(), header.data() + 24, state.versionBytes.size());
    return state;
}

// The last answer found on each catalog file in this process: a catalog
// opened again (or by a second connection, as the export's) whose file no
// commit has touched since takes it without a scan.
class CRememberedAnswers
{
public:
    std::optional<bool> Find(const std::string& path, const SFileState& file)
    {
        std::lock_guard lock(m_mutex);
        auto found = m_answers.find(path);
        if (found == m_answers.end() || !(found->second.file == file))
            return std::nullopt;
        return found->second.every;
    }
    void Keep(const std::string& path, const SFileState& file, bool every)
    {
        std::lock_guard lock(m_mutex);
        m_answers[path] = {file, every};
    }

private:
    struct SAnswer
    {
        SFileState file;
        bool every = false;
    };
    std::mutex m_mutex;
    std::map<std::string, SAnswer> m_answers;
};

CRememberedAnswers& RememberedAnswers()
{
    static CRememberedAnswers answers;
    return answers;
}

bool ScanForCDsWithoutArtist(CDbConnection& db)
{
    CDbStatement scan = db.Statement(kOrphanScan);
    return scan.Step() && scan.GetInt(0) == 0;
}

void OnCDArtistLost(sqlite3_context* context, int, sqlite3_value**)
{
    auto* state = static_cast<std::shared_ptr<CCDArtistWatch::SState>*>(sqlite3_user_data(context));
    (*state)->known = false;
    sqlite3_result_null(context);
}

void ReleaseState(void* state)
{
    delete static_cast<std::shared_ptr<CCDArtistWatch::SState>*>(state);
}
} // namespace

struct CCDArtistWatch::SVersions
{
    int64_t data = -1;
    int64_t schema = -1;
    int64_t triggers = 0;

    bool Read(CDbConnection& db)
    {
        CDbStatement st = db.Statement(kVersions);
        if (!st.Step())
            return false;
        data = st.GetInt(0);
        schema = st.GetInt(1);
        triggers = st.GetInt(2);
        return true;
    }
    bool IsWatching() const { return triggers == static_cast<int64_t>(kTriggers.size()); }
};

void CCDArtistWatch::Reset()
{
    // A state of its own per connection: a function left on a closed one
    // can never reach the next.
    m_pState.reset();
}

bool CCDArtistWatch::EveryCDHasItsArtist(CDbConnection& db)
{
    if (!db.IsOpen())
        return false;
    if (IsAnswerCurrent(db))
        return m_pState->everyCDHasItsArtist;
    // An answer found inside a transaction may be taken back by its rollback,
    // which leaves the versions and the count of changes as they were.
    const bool outsideTransaction = sqlite3_get_autocommit(db.Handle()) != 0;
    // Outside one, a read transaction of its own holds the file still from
    // the versions to the answer (and takes the file's lock once).
    const bool reading = outsideTransaction && db.Exec("BEGIN");
    // The triggers first, so that no write slips in between scan and watch;
    // set anew when a rollback or a change of their tables took them.
    SVersions versions;
    if (!m_pState || !versions.Read(db) || !versions.IsWatching())
    {
        if (!WatchWrites(db) || !versions.Read(db) || !versions.IsWatching())
            m_pState.reset(); // unwatched: every question scans
    }
    const std::optional<SFileState> file = reading && m_pState ? ReadFileState(db) : std::nullopt;
    const std::string path = file ? sqlite3_db_filename(db.Handle(), "main") : "";
    const std::optional<bool> remembered = file ? RememberedAnswers().Find(path, *file) : std::nullopt;
    const bool every = remembered ? *remembered : ScanForCDsWithoutArtist(db);
    if (file && !remembered)
        RememberedAnswers().Keep(path, *file, every);
    if (reading && !db.Exec("COMMIT"))
    {
        db.Exec("ROLLBACK");
        return every;
    }
    if (m_pState && outsideTransaction)
    {
        m_pState->known = true;
        m_pState->everyCDHasItsArtist = every;
        m_pState->dataVersion = versions.data;
        m_pState->schemaVersion = versions.schema;
        m_pState->ownChanges = sqlite3_total_changes64(db.Handle());
    }
    return every;
}

bool CCDArtistWatch::IsAnswerCurrent(CDbConnection& db) const
{
    if (!m_pState || !m_pState->known)
        return false;
    // A catalog in which a CD lacks its artist may have been mended by any
    // later write of ours.
    if (!m_pState->everyCDHasItsArtist && sqlite3_total_changes64(db.Handle()) != m_pState->ownChanges)
        return false;
    SVersions versions;
    return versions.Read(db) && versions.IsWatching() && versions.data == m_pState->dataVersion &&
           versions.schema == m_pState->schemaVersion;
}

bool CCDArtistWatch::WatchWrites(CDbConnection& db)
{
    m_pState.reset();
    auto state = std::make_shared<SState>();
    // Registered before the triggers that call it; it replaces the function
    // of an earlier state on the same connection. SQLite frees the handle
    // with the function, also when registering fails.
    if (sqlite3_create_function_v2(db.Handle(), kLostFunction, 0, SQLITE_UTF8, new std::shared_ptr<SState>(state), OnCDArtistLost, nullptr, nullptr,
                                   ReleaseState) != SQLITE_OK)
        return false;
    for (const char* trigger : kTriggers)
    {
        if (!db.Exec(trigger))
            return false;
    }
    m_pState = state;
    return true;
}

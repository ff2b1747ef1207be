#pragma once

// Whether every CD of the open catalog has its artist row, known without a
// scan per search. The first question scans the catalog once; from then on
// the answer stands until something could have changed it:
// - a write of this connection that leaves a CD without its artist row (a
//   CD put on an artist id that has no row, an artist with CDs removed or
//   given another id), noticed by temporary triggers of this connection
//   (the program's own writes and any SQL run on the connection alike);
// - a commit of another connection (SQLite's data version);
// - a change of the catalog's tables (the schema version), which may have
//   taken the triggers with them.
// Any of these makes the next question scan again. The program's own writes
// keep every CD with its artist, so they cost no scan. An answer found
// inside a transaction is not kept: a rollback would take back what it
// rests on. The last answer on each file is also kept for the process: a
// connection opened later on the same file takes it while no commit has
// changed the file since (the header bytes every commit changes).

#include <cstdint>
#include <memory>

class CDbConnection;

class CCDArtistWatch
{
public:
    // Forgets what it knew; call whenever the connection is opened or closed.
    void Reset();
    // True when no CD of the catalog lacks its artist row.
    bool EveryCDHasItsArtist(CDbConnection& db);

    // What the triggers reach (through the connection's function).
    struct SState;

private:
    struct SVersions;
    bool IsAnswerCurrent(CDbConnection& db) const;
    bool WatchWrites(CDbConnection& db);

    std::shared_ptr<SState> m_pState;
};

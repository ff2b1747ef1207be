#pragma once

// A unit of writes that either all reach the file or none: rolled back when
// the object goes without Commit. Nests (savepoints), so a writer that runs
// inside a caller's transaction stays part of it.

class CDbConnection;

class CDbTransaction
{
public:
    explicit CDbTransaction(CDbConnection& db);
    ~CDbTransaction();
    CDbTransaction(const CDbTransaction&) = delete;
    CDbTransaction& operator=(const CDbTransaction&) = delete;

    // False when the transaction could not be started.
    bool IsActive() const { return m_active; }
    // Makes the writes permanent (or part of the enclosing transaction);
    // after MarkFailed it rolls back instead and returns false.
    bool Commit();
    void Rollback();
    // A write that belongs to this unit failed: the unit must not be kept half done.
    void MarkFailed() { m_failed = true; }

private:
    CDbConnection& m_db;
    bool m_active = false;
    bool m_failed = false;
};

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
    // Makes the writes permanent (or part of the enclosing transaction).
    bool Commit();
    void Rollback();

private:
    CDbConnection& m_db;
    bool m_active = false;
};

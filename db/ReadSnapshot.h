#pragma once

class Database;
struct sqlite3;

// One read transaction held on a connection while it lives: every statement run meanwhile sees
// one state of the file. With a rollback journal no program can commit while it is held, so a
// second connection that starts reading meanwhile sees that same state.
class ReadSnapshot
{
public:
    // Begins it, and reads, so the lock is held at once. Nothing is held (held() false) on a
    // connection already in a transaction, or on a file in write-ahead logging, whose readers
    // may each see a different state.
    explicit ReadSnapshot(Database& db);
    ~ReadSnapshot();
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;

    bool held() const { return m_db != nullptr; }

private:
    static void end(sqlite3* handle);

    Database* m_db = nullptr;
};

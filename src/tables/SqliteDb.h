#pragma once
// The SQLite connection behind one table file: opening, prepared statements kept for reuse, values
// bound and read with the Windows-1252 <-> UTF-8 conversion, and failures as EDatabaseError naming
// the file. Internal to the table layer.
#include "tables/TField.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace varnolt::tables {

class SqliteDb;

// A prepared statement; use it through a StatementRun, which resets it when done.
class SqliteStatement {
public:
    SqliteStatement(SqliteDb& db, const std::string& sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    void bind(int position, const FieldValue& value); // position from 1
    // Binds bytes as they are (no conversion), for search bounds.
    void bindRawText(int position, const std::string& bytes);
    bool step(); // true: a row is there
    void reset();
    int columnCount() const;
    FieldValue column(int index) const; // index from 0
    std::int64_t columnInteger(int index) const;
    // The column's text bytes as stored (no conversion), for identifiers.
    std::string columnRawText(int index) const;

private:
    SqliteDb& db_;
    sqlite3_stmt* statement_ = nullptr;
};

// Runs a cached statement with its parameters; the statement is reset when the run ends, so that
// no lock outlives the operation.
class StatementRun {
public:
    StatementRun(SqliteStatement& statement, const std::vector<FieldValue>& parameters);
    ~StatementRun();
    StatementRun(const StatementRun&) = delete;
    StatementRun& operator=(const StatementRun&) = delete;
    bool step() { return statement_.step(); }
    SqliteStatement& statement() { return statement_; }

private:
    SqliteStatement& statement_;
};

class SqliteDb {
public:
    enum class Mode { OpenExisting, Create };
    SqliteDb(const std::string& path, Mode mode);
    ~SqliteDb();
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    const std::string& path() const { return path_; }
    sqlite3* handle() const { return db_; }

    void exec(const std::string& sql);
    SqliteStatement& statement(const std::string& sql);
    void dropStatements();
    std::int64_t lastInsertRowid() const;
    bool inTransaction() const;

    // Locks the file for this connection alone until it closes.
    void lockExclusively();

    [[noreturn]] void fail(const std::string& action) const;

private:
    std::string path_;
    sqlite3* db_ = nullptr;
    std::map<std::string, std::unique_ptr<SqliteStatement>> statements_;
};

// The SQL parameter "?n" (n from 1).
std::string parameter(std::size_t number);

// "name" with inner quotes doubled: a safe SQL identifier.
std::string quoteIdentifier(const std::string& name);


} // namespace varnolt::tables

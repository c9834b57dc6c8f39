/*
 * Wraps one SQLite connection per table file and the statements prepared on it. SqliteDb opens the
 * file under its resolved folder, refusing a link at the file's name and removing links at the
 * journal names. It then turns triggers off and sets the busy wait from a process-wide setting,
 * and it caches prepared SqliteStatements by their SQL text. A StatementRun resets its statement
 * when it starts and when it ends, so binds from one run never reach the next and no statement
 * holds the file between operations. Text is converted between Windows-1252 and UTF-8 on bind and
 * read, the raw variants pass bytes through, and SQLite failures leave through SqliteDb::fail as
 * an EDatabaseError naming the file.
 */
#include "tables/SqliteDb.h"

#include "shared/Cp1252.h"
#include "shared/Errors.h"
#include "shared/host/HostFiles.h"

#include <sqlite3.h>

#include <atomic>
#include <filesystem>
#include <system_error>

namespace varnolt::tables {
namespace {

// Read only when a connection opens, so a change through setLockWaitTime reaches later opens and
// not connections already open; atomic so a store and a load on different threads do not race.
std::atomic<int> lockWaitMilliseconds{10000};

// With the connection's extended codes off, a busy or locked file arrives here as the primary code
// and gets a message a user can act on; any other code takes the connection's own message, or
// SQLite's generic text for the code when there is no connection.
std::string describeCode(sqlite3* db, int code) {
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
        return "the table is locked by another user";
    const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return message ? message : sqlite3_errstr(code);
}

// The table file's own name under its folder resolved: links in the folder part (a repository
// reached through a linked folder) are the administrator's and are followed, while the open
// refuses a link at the file's own name.
std::string withResolvedFolder(const std::string& path) {
    const std::filesystem::path file(path);
    std::error_code error;
    // Example: "data/Clients.db" with data a linked folder gives the real folder's path plus
    // "Clients.db"; a bare "Clients.db" resolves "." instead.
    const std::filesystem::path folder =
        std::filesystem::canonical(file.has_parent_path() ? file.parent_path() : ".", error);
    // A path ending in a delimiter has no file name and also goes through unchanged.
    if (error || !file.has_filename()) return path;  // the open reports the missing folder itself
    return (folder / file.filename()).string();
}

// The journals are written beside the table file, in a folder every workstation can write: a link
// planted at a journal's name is no journal of the system's and goes, so that SQLite neither reads
// what it points to nor fails on it.
void removeLinksAtJournalNames(const std::string& file) {
    // The rollback journal, the write-ahead log and its shared-memory file are each named as the
    // file name plus a suffix; only entries of kind Link are removed, and ordinary journal files
    // stay for SQLite.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const std::string journal = file + suffix;
        if (host::EntryAt(journal).Kind == host::EntryKind::Link) host::RemoveFile(journal);
    }
}

std::string describeOpenFailure(sqlite3* db, int code) {
    // sqlite3_extended_errcode reports the extended code whatever the connection's setting, and
    // only that code tells the SQLITE_OPEN_NOFOLLOW refusal apart from other cannot-open failures.
    if (db && sqlite3_extended_errcode(db) == SQLITE_CANTOPEN_SYMLINK)
        return "the name is a symbolic link, which a table file never is";
    return describeCode(db, code);
}

} // namespace

// Negative waits clamp to 0, which makes a busy file fail at once.
void setLockWaitTime(int milliseconds) { lockWaitMilliseconds.store(milliseconds < 0 ? 0 : milliseconds); }

std::string parameter(std::size_t number) {
    // parameter(3) gives "?3"; numbered placeholders let values bind by position from 1.
    std::string text(1, '?');
    text.append(std::to_string(number));
    return text;
}

// Example: a"b becomes "a""b"; every other byte, non-ASCII ones included, is copied as is.
std::string quoteIdentifier(const std::string& name) {
    std::string quoted = "\"";
    for (char c : name) {
        quoted += c;
        if (c == '"') quoted += '"';
    }
    return quoted + '"';
}

// --- SqliteStatement -------------------------------------------------------------------------

SqliteStatement::SqliteStatement(SqliteDb& db, const std::string& sql) : db_(db) {
    // The SQL's byte length is passed so SQLite need not scan for a terminator; on failure the
    // constructor throws through fail with the connection's message.
    if (sqlite3_prepare_v2(db.handle(), sql.c_str(), static_cast<int>(sql.size()), &statement_, nullptr) !=
        SQLITE_OK)
        db.fail("Preparing a statement");
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

// Each FieldValue alternative maps to one SQLite binding; text is converted to UTF-8 first, and
// SQLITE_TRANSIENT makes SQLite copy the bytes because utf8 ends with its block.
void SqliteStatement::bind(int position, const FieldValue& value) {
    int rc = SQLITE_OK;
    if (std::holds_alternative<std::monostate>(value)) {
        rc = sqlite3_bind_null(statement_, position);
    } else if (const auto* number = std::get_if<std::int64_t>(&value)) {
        rc = sqlite3_bind_int64(statement_, position, *number);
    } else if (const auto* real = std::get_if<double>(&value)) {
        rc = sqlite3_bind_double(statement_, position, *real);
    } else {
        const std::string utf8 = ansiToUtf8(std::get<std::string>(value));
        rc = sqlite3_bind_text(statement_, position, utf8.data(), static_cast<int>(utf8.size()),
                               SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) db_.fail("Binding a value");
}

// Bytes go to SQLite as they are, for values that came from the file itself such as table and
// column names; SQLite again takes its own copy.
void SqliteStatement::bindRawText(int position, const std::string& bytes) {
    if (sqlite3_bind_text(statement_, position, bytes.data(), static_cast<int>(bytes.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK)
        db_.fail("Binding a value");
}

// Only SQLITE_ROW and SQLITE_DONE return; anything else, a file still busy after the wait time
// included, throws through fail, which never returns.
bool SqliteStatement::step() {
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    db_.fail("Reading or writing the table");
}

// Resetting ends any pending read so its lock is released; clearing bindings sets every parameter
// back to null, so a run that binds fewer values than the last cannot reuse stale ones.
void SqliteStatement::reset() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

int SqliteStatement::columnCount() const { return sqlite3_column_count(statement_); }

// Values come back by storage class, not declared type: blobs as their bytes unconverted, text
// converted from UTF-8 to Windows-1252, and a zero-length value, for which SQLite may give a null
// pointer, as an empty string.
FieldValue SqliteStatement::column(int index) const {
    switch (sqlite3_column_type(statement_, index)) {
    case SQLITE_NULL: return std::monostate{};
    case SQLITE_INTEGER: return static_cast<std::int64_t>(sqlite3_column_int64(statement_, index));
    case SQLITE_FLOAT: return sqlite3_column_double(statement_, index);
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, index));
        return std::string(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(statement_, index)));
    }
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, index));
        const auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement_, index));
        return utf8ToAnsi(std::string_view(text ? text : "", size));
    }
    }
}

// No type check: SQLite converts text or real values to a whole number itself, and null reads as
// 0.
std::int64_t SqliteStatement::columnInteger(int index) const { return sqlite3_column_int64(statement_, index); }

std::string SqliteStatement::columnRawText(int index) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, index));
    return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement_, index)));
}

// --- StatementRun ----------------------------------------------------------------------------

StatementRun::StatementRun(SqliteStatement& statement, const std::vector<FieldValue>& parameters)
    : statement_(statement) {
    // The reset leaves unbound positions null; with an empty vector every position is left to the
    // caller, who binds after construction as readStructure and Locate do.
    statement_.reset();
    for (std::size_t i = 0; i < parameters.size(); ++i) statement_.bind(static_cast<int>(i + 1), parameters[i]);
}

// Runs on every exit path, including exceptions thrown from step or from the caller's loop.
StatementRun::~StatementRun() { statement_.reset(); }

// --- SqliteDb --------------------------------------------------------------------------------

SqliteDb::SqliteDb(const std::string& path, Mode mode) : path_(path) {
    // SQLITE_OPEN_NOFOLLOW makes the open refuse a link at the file name, and without
    // SQLITE_OPEN_CREATE in OpenExisting mode a missing file fails instead of being created empty.
    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW | (mode == Mode::Create ? SQLITE_OPEN_CREATE : 0);
    const std::string file = withResolvedFolder(path);
    removeLinksAtJournalNames(file);
    const int rc = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        // sqlite3_open_v2 usually hands back a connection even when it fails, so its message is
        // read before it is closed.
        const std::string reason = describeOpenFailure(db_, rc);
        sqlite3_close(db_);
        db_ = nullptr;
        throw EDatabaseError("Cannot open table file " + path + ": " + reason);
    }
    // A table file may have been replaced by one that carries triggers: the system's writes run
    // none (one could undo them, change other rows or never end).
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    // With extended codes off, sqlite3_errcode reports primary codes, which is what the busy and
    // locked comparison in describeCode expects.
    sqlite3_extended_result_codes(db_, 0);
    // SQLite retries a locked access of this connection for up to this many milliseconds before
    // reporting busy.
    sqlite3_busy_timeout(db_, lockWaitMilliseconds.load());
}

SqliteDb::~SqliteDb() {
    // Cached statements are finalized first, since sqlite3_close leaves the connection open while
    // unfinalized statements remain.
    statements_.clear();
    sqlite3_close(db_);
}

void SqliteDb::exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        sqlite3_free(error);
        // Only the SQL's first word, such as "COMMIT", goes into the message; SQLite's error text
        // is freed and fail reads the reason from the connection instead.
        fail("Running \"" + sql.substr(0, sql.find(' ')) + "\"");
    }
}

// Statements are cached by exact SQL text, so two spellings of one query make two entries; the
// returned reference stays valid until dropStatements or the connection's end, since map nodes and
// the owned statements do not move.
SqliteStatement& SqliteDb::statement(const std::string& sql) {
    auto found = statements_.find(sql);
    if (found == statements_.end())
        found = statements_.emplace(sql, std::make_unique<SqliteStatement>(*this, sql)).first;
    return *found->second;
}

void SqliteDb::dropStatements() { statements_.clear(); }

std::int64_t SqliteDb::lastInsertRowid() const { return sqlite3_last_insert_rowid(db_); }

// Autocommit reads 0 only between a BEGIN and its COMMIT or ROLLBACK.
bool SqliteDb::inTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

// In exclusive locking mode SQLite keeps a lock once taken until the connection closes; the empty
// exclusive transaction takes that lock now instead of at the first write.
void SqliteDb::lockExclusively() {
    exec("PRAGMA locking_mode=EXCLUSIVE");
    exec("BEGIN EXCLUSIVE");
    exec("COMMIT");
}

// The code read is the connection's latest, so fail has to follow the failing call before another
// SQLite call replaces it.
void SqliteDb::fail(const std::string& action) const {
    throw EDatabaseError(action + " failed on table file " + path_ + ": " +
                         describeCode(db_, sqlite3_errcode(db_)));
}

} // namespace varnolt::tables

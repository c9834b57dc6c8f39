/*
 * Gives the single table stored in a SQLite file a dataset cursor with fields, searches, editing
 * and transactions. Open finds the file through TDatabase, opens a SqliteDb, reads the table's
 * name, its columns and a usable rowid alias, and makes one TField per column. The cursor keeps
 * only the current rowid and moves with queries ordered by rowid, loading each row into the
 * fields. State goes from browse to insert or edit and back through Post or Cancel, any cursor
 * move or search first posts a pending edit, and Post writes only modified fields before reading
 * the row back.
 */
#include "tables/TTable.h"

#include "shared/Convert.h"
#include "shared/Cp1252.h"
#include "shared/Errors.h"
#include "tables/KeyCondition.h"
#include "tables/SqliteDb.h"
#include "tables/TDatabase.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace varnolt::tables {

struct TTable::Column {
    std::string sqlName;  // as stored in the file (UTF-8)
    std::string name;     // Windows-1252
    int primaryKeyPosition = 0; // 0: not part of the primary key
};

namespace {

// "GUID;NoGroupe" -> {"GUID", "NoGroupe"}.
std::vector<std::string> splitKeyFields(const std::string& keyFields) {
    // "A;;B" keeps an empty middle name and "" gives one empty name; columnIndex then rejects an
    // empty name as not found.
    std::vector<std::string> names;
    std::size_t start = 0;
    std::size_t end = keyFields.find(';');
    while (end != std::string::npos) {
        names.push_back(keyFields.substr(start, end - start));
        start = end + 1;
        end = keyFields.find(';', start);
    }
    names.push_back(keyFields.substr(start));
    return names;
}

} // namespace

TTable::TTable() = default;
TTable::TTable(std::string componentName) : componentName_(std::move(componentName)) {}
TTable::~TTable() {
    // A pending insert or edit is dropped without events (their handlers may be gone by now);
    // rows already posted inside a transaction count as stored.
    if (!db_) return;
    try {
        if (db_->inTransaction()) db_->exec("COMMIT");
    } catch (...) {
        // Nothing can be reported from a destructor; the file's journal undoes the transaction.
    }
}

// --- binding and life ------------------------------------------------------------------------

void TTable::SetDatabase(TDatabase* database) {
    // The database and name decide which file db_ was opened on and what structure was read, so
    // they change only while closed.
    if (Active()) fail("Cannot change the database of an open table");
    database_ = database;
}

void TTable::SetTableName(const std::string& tableName) {
    if (Active()) fail("Cannot change the name of an open table");
    tableName_ = tableName;
}

std::string TTable::FileName() const {
    // Without a database the name resolves against the current folder, as tableFileIn does with an
    // empty folder.
    return database_ ? database_->tableFilePath(tableName_) : tableFileIn(std::string(), tableName_);
}

void TTable::Open() {
    if (Active()) return;
    if (tableName_.empty()) throw EDatabaseError(componentName_ + ": no table name");
    if (database_) database_->Open();
    const std::string path = FileName();
    std::error_code error;
    // A missing file gets this message rather than SQLite's, and the connection opens without
    // create.
    if (!std::filesystem::is_regular_file(path, error))
        throw EDatabaseError("Table does not exist. File: " + path);
    db_ = std::make_unique<SqliteDb>(path, SqliteDb::Mode::OpenExisting);
    try {
        // Either the table's own flag or its database's asks for the exclusive lock.
        if (Exclusive || (database_ && database_->Exclusive)) db_->lockExclusively();
        readStructure();
    } catch (...) {
        // On any failure the connection and the structure read so far are dropped, and state_ has
        // not yet been set to browse.
        columns_.clear();
        fields_.clear();
        db_.reset();
        throw;
    }
    state_ = TDataSetState::dsBrowse;
    // Opening ends on the first row, or on an empty buffer with Eof for an empty table.
    First();
}

void TTable::readStructure() {
    std::vector<std::string> tables;
    {
        // In LIKE "_" matches any character; ESCAPE '!' makes "!_" a literal underscore, so only
        // names starting with "sqlite_" are left out.
        StatementRun run(db_->statement("SELECT name FROM sqlite_master WHERE type = 'table' "
                                        "AND name NOT LIKE 'sqlite!_%' ESCAPE '!'"),
                         {});
        while (run.step()) tables.push_back(run.statement().columnRawText(0));
    }
    // Zero or several user tables fail, since every query names this one table.
    if (tables.size() != 1)
        fail("holds " + std::to_string(tables.size()) + " tables; a table file holds exactly one");
    sqlTableName_ = tables.front();

    columns_.clear();
    {
        SqliteStatement& columns = db_->statement("SELECT name, pk FROM pragma_table_info(?1)");
        // The run binds nothing; the table name is bound raw after it because it came from the
        // file as UTF-8 and must not be converted.
        StatementRun run(columns, {});
        columns.bindRawText(1, sqlTableName_);
        while (run.step())
            columns_.push_back({columns.columnRawText(0), utf8ToAnsi(columns.columnRawText(0)),
                                static_cast<int>(columns.columnInteger(1))});
    }
    if (columns_.empty()) fail("its table has no columns");

    rowidName_.clear();
    // A column with one of these names hides that alias of the rowid, so the first name no column
    // takes is used; a column named "rowid" makes the cursor use "_rowid_".
    for (const char* candidate : {"rowid", "_rowid_", "oid"}) {
        const bool taken = std::any_of(columns_.begin(), columns_.end(),
                                       [&](const Column& column) { return sameText(column.name, candidate); });
        if (!taken) {
            rowidName_ = candidate;
            break;
        }
    }
    if (rowidName_.empty()) fail("its columns hide the row order (rowid, _rowid_, oid)");

    fields_.clear();
    // Field i and column i stay in step: moveTo loads field i from result column i + 1, and
    // postInsert and postEdit write field i under column i's name.
    for (std::size_t i = 0; i < columns_.size(); ++i)
        fields_.push_back(std::make_unique<TField>(*this, static_cast<int>(i), columns_[i].name));
}

void TTable::Close() {
    if (!Active()) return;
    // A pending insert or edit is cancelled, not posted.
    if (state_ == TDataSetState::dsInsert || state_ == TDataSetState::dsEdit) Cancel();
    // Rows posted inside a transaction count as stored: a pending transaction is committed.
    if (db_->inTransaction()) db_->exec("COMMIT");
    db_.reset();
    fields_.clear();
    columns_.clear();
    state_ = TDataSetState::dsInactive;
    current_.reset();
    eof_ = true;
}

// --- cursor ----------------------------------------------------------------------------------

std::string TTable::quotedTable() const { return quoteIdentifier(sqlTableName_); }

std::string TTable::selectList() const {
    // The rowid comes first, so result column 0 is the row's bookmark and column i + 1 is field i.
    std::string list = rowidName_;
    for (const Column& column : columns_) list += ", " + quoteIdentifier(column.sqlName);
    return list;
}

std::string TTable::selectFrom() const { return "SELECT " + selectList() + " FROM " + quotedTable(); }

// With no row, current_, eof_ and the buffer stay as they were and the caller decides; loaded
// values come in unmodified.
bool TTable::moveTo(const std::string& sql, const std::vector<FieldValue>& parameters) {
    StatementRun run(db_->statement(sql), parameters);
    if (!run.step()) return false;
    current_ = run.statement().columnInteger(0);
    for (std::size_t i = 0; i < fields_.size(); ++i)
        fields_[i]->loadValue(run.statement().column(static_cast<int>(i + 1)));
    eof_ = false;
    return true;
}

bool TTable::moveToRow(TBookmark row) {
    return moveTo(selectFrom() + " WHERE " + rowidName_ + " = ?1", {row});
}

void TTable::clearBuffer() {
    for (auto& field : fields_) field->loadValue(std::monostate{});
}

void TTable::First() {
    requireActive();
    checkBrowseMode();
    if (!moveTo(selectFrom() + " ORDER BY " + rowidName_ + " LIMIT 1", {})) {
        clearBuffer();
        current_.reset();
        eof_ = true;
    }
}

void TTable::Next() {
    requireActive();
    checkBrowseMode();
    // The next row is the first with a greater rowid, so rows deleted meanwhile are skipped and
    // rows added at the end are seen; at the end eof_ is set while the last row stays loaded and
    // current.
    if (!current_ ||
        !moveTo(selectFrom() + " WHERE " + rowidName_ + " > ?1 ORDER BY " + rowidName_ + " LIMIT 1", {*current_}))
        eof_ = true;
}

bool TTable::Eof() const {
    requireActive();
    return eof_;
}

bool TTable::IsEmpty() {
    requireActive();
    // At most one row is asked for, so the table is not counted.
    StatementRun run(db_->statement("SELECT 1 FROM " + quotedTable() + " LIMIT 1"), {});
    return !run.step();
}

int TTable::RecordCount() {
    requireActive();
    StatementRun run(db_->statement("SELECT count(*) FROM " + quotedTable()), {});
    run.step();
    // count(*) always yields one row; the count is narrowed to int.
    return static_cast<int>(run.statement().columnInteger(0));
}

TBookmark TTable::GetBookmark() const {
    requireActive();
    if (!current_) fail("No current record");
    return *current_;
}

void TTable::GotoBookmark(TBookmark bookmark) {
    requireActive();
    checkBrowseMode();
    // A bookmark is a rowid; when that row is gone the cursor stays where it was.
    if (!moveToRow(bookmark)) fail("Record not found (it may have been deleted by another user)");
}

// --- searches --------------------------------------------------------------------------------

bool TTable::Locate(const std::string& fieldName, const std::string& value, TLocateOptions options) {
    return Locate(fieldName, std::vector<FieldValue>{value}, options);
}

bool TTable::Locate(const std::string& keyFields, const std::vector<FieldValue>& keyValues, TLocateOptions options) {
    requireActive();
    checkBrowseMode();
    const std::vector<std::string> names = splitKeyFields(keyFields);
    // Each split name needs exactly one value, so "A;B" with one value fails.
    if (names.empty() || names.size() != keyValues.size()) fail("Wrong number of key values");
    std::string columns;
    std::string where;
    std::vector<KeyCondition> conditions;
    std::size_t nextParameter = 1;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string column = quoteIdentifier(columns_[static_cast<std::size_t>(columnIndex(names[i]))].sqlName);
        // Each KeyCondition gets its first parameter number and reports how many it uses, so
        // numbering runs on without gaps; of the options only loCaseInsensitive is read here.
        conditions.emplace_back(column, keyValues[i], (options & loCaseInsensitive) != 0, nextParameter);
        nextParameter += conditions.back().parameterCount();
        columns += ", " + column;
        where += (i == 0 ? " WHERE " : " AND ") + conditions.back().sql();
    }
    SqliteStatement& statement =
        db_->statement("SELECT " + rowidName_ + columns + " FROM " + quotedTable() + where + " ORDER BY " + rowidName_);
    std::optional<TBookmark> found;
    {
        StatementRun run(statement, {});
        // The run bound nothing, so the conditions bind their own values after the run has reset
        // the statement.
        for (const KeyCondition& condition : conditions) condition.bind(statement);
        // The SQL narrows the rows; accepts() on the key columns, read as columns 1 to n, has the
        // final say, and the first accepted row in rowid order wins.
        while (!found && run.step()) {
            bool accepted = true;
            for (std::size_t i = 0; i < conditions.size() && accepted; ++i)
                accepted = conditions[i].accepts(statement.column(static_cast<int>(i + 1)));
            if (accepted) found = statement.columnInteger(0);
        }
    }
    // The found row is then loaded with all its fields by rowid.
    return found && moveToRow(*found);
}

bool TTable::FindKey(const std::vector<std::string>& keyValues) {
    requireActive();
    checkBrowseMode();
    std::vector<const Column*> key;
    for (const Column& column : columns_)
        if (column.primaryKeyPosition > 0) key.push_back(&column);
    // Key columns are ordered by their position in the primary key, and the given values match its
    // leading part: with key (GUID, NoGroupe), one value searches on GUID alone.
    std::sort(key.begin(), key.end(),
              [](const Column* a, const Column* b) { return a->primaryKeyPosition < b->primaryKeyPosition; });
    if (key.empty()) fail("The table has no primary key");
    if (keyValues.empty() || keyValues.size() > key.size()) fail("Wrong number of key values");

    std::string sql = "SELECT " + rowidName_;
    for (std::size_t i = 0; i < keyValues.size(); ++i) sql += ", " + quoteIdentifier(key[i]->sqlName);
    sql += " FROM " + quotedTable() + " WHERE ";
    std::vector<FieldValue> parameters;
    for (std::size_t i = 0; i < keyValues.size(); ++i) {
        if (i > 0) sql += " AND ";
        sql += quoteIdentifier(key[i]->sqlName) + " = " + parameter(i + 1);
        // Values bind as text, and SQLite's comparison may apply column affinity; the valueText
        // check below keeps only rows whose stored value reads exactly as the given text.
        parameters.emplace_back(keyValues[i]);
    }
    sql += " ORDER BY " + rowidName_;
    std::optional<TBookmark> found;
    {
        StatementRun run(db_->statement(sql), parameters);
        while (!found && run.step()) {
            bool same = true;
            for (std::size_t i = 0; i < keyValues.size() && same; ++i)
                same = valueText(run.statement().column(static_cast<int>(i + 1))) == keyValues[i];
            if (same) found = run.statement().columnInteger(0);
        }
    }
    return found && moveToRow(*found);
}

// --- editing ---------------------------------------------------------------------------------

void TTable::Insert() {
    requireActive();
    checkBrowseMode();
    // A pending edit is posted first, then the buffer is emptied; current_ is kept so Cancel can
    // return to that row.
    clearBuffer();
    state_ = TDataSetState::dsInsert;
    if (!AfterInsert) return;
    // A failing AfterInsert handler leaves the table back in browse state before its exception
    // goes on.
    try {
        AfterInsert(*this);
    } catch (...) {
        Cancel();
        throw;
    }
}

// New rows take the rowid SQLite assigns, and the cursor follows rowid order, so inserting and
// appending do the same.
void TTable::Append() { Insert(); }

void TTable::Edit() {
    requireActive();
    if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) return;
    if (!current_) {
        // On an empty dataset Edit starts an insert.
        Insert();
        return;
    }
    // Reading the row again gives fresh values with no modified marks, so only what is set during
    // the edit is written.
    if (!moveToRow(*current_)) fail("Record has been deleted by another user");
    state_ = TDataSetState::dsEdit;
}

void TTable::Post() {
    requireActive();
    if (state_ != TDataSetState::dsInsert && state_ != TDataSetState::dsEdit) return;
    // If BeforePost or the write throws, the state stays insert or edit and the buffer keeps the
    // changes for another Post or a Cancel.
    if (BeforePost) BeforePost(*this);
    if (state_ == TDataSetState::dsInsert)
        postInsert();
    else
        postEdit();
    state_ = TDataSetState::dsBrowse;
    if (AfterPost) AfterPost(*this);
}

void TTable::postInsert() {
    std::string names;
    std::string placeholders;
    std::vector<FieldValue> values;
    // Example: with fields A, B and C and only A and C set, the SQL is INSERT INTO the table ("A",
    // "C") VALUES (?1, ?2).
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (!fields_[i]->Modified()) continue;
        if (!values.empty()) {
            names += ", ";
            placeholders += ", ";
        }
        names += quoteIdentifier(columns_[i].sqlName);
        values.push_back(fields_[i]->Value());
        placeholders += parameter(values.size());
    }
    // With nothing set, DEFAULT VALUES still adds a row.
    const std::string sql = values.empty()
                                ? "INSERT INTO " + quotedTable() + " DEFAULT VALUES"
                                : "INSERT INTO " + quotedTable() + " (" + names + ") VALUES (" + placeholders + ")";
    {
        StatementRun run(db_->statement(sql), values);
        run.step();
    }
    const TBookmark row = db_->lastInsertRowid();
    // Reading the new row back by its rowid loads the column defaults and clears the modified
    // marks.
    if (!moveToRow(row)) fail("The new record cannot be read back");
}

void TTable::postEdit() {
    std::string assignments;
    std::vector<FieldValue> values;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (!fields_[i]->Modified()) continue;
        if (!values.empty()) assignments += ", ";
        values.push_back(fields_[i]->Value());
        assignments += quoteIdentifier(columns_[i].sqlName) + " = " + parameter(values.size());
    }
    if (!values.empty()) {
        // The rowid is the last value: two modified fields bind ?1 and ?2, and the rowid ?3.
        values.emplace_back(*current_);
        const std::string sql = "UPDATE " + quotedTable() + " SET " + assignments + " WHERE " + rowidName_ +
                                " = " + parameter(values.size());
        StatementRun run(db_->statement(sql), values);
        run.step();
    }
    // Also runs when nothing was modified, reloading the row and clearing the marks.
    if (!moveToRow(*current_)) fail("Record has been deleted by another user");
}

void TTable::Cancel() {
    requireActive();
    if (state_ != TDataSetState::dsInsert && state_ != TDataSetState::dsEdit) return;
    state_ = TDataSetState::dsBrowse;
    // An insert on an empty table has no current row, and an edited row may have been deleted
    // meanwhile; both cases land on the first row.
    if (!current_ || !moveToRow(*current_)) First();
    if (AfterCancel) AfterCancel(*this);
}

void TTable::Delete() {
    requireActive();
    // A pending insert has no stored row, so deleting it only cancels it.
    if (state_ == TDataSetState::dsInsert) {
        Cancel();
        return;
    }
    if (!current_) fail("Cannot perform this operation on an empty dataset");
    state_ = TDataSetState::dsBrowse;
    const TBookmark deleted = *current_;
    {
        StatementRun run(db_->statement("DELETE FROM " + quotedTable() + " WHERE " + rowidName_ + " = ?1"),
                         {deleted});
        run.step();
    }
    // The cursor goes to the next row by rowid; failing that, to the previous one with Eof set, as
    // when the last row was deleted; failing both, the table is empty.
    if (moveTo(selectFrom() + " WHERE " + rowidName_ + " > ?1 ORDER BY " + rowidName_ + " LIMIT 1", {deleted}))
        return;
    if (moveTo(selectFrom() + " WHERE " + rowidName_ + " < ?1 ORDER BY " + rowidName_ + " DESC LIMIT 1",
               {deleted})) {
        eof_ = true;
        return;
    }
    clearBuffer();
    current_.reset();
    eof_ = true;
}

// --- fields ----------------------------------------------------------------------------------

int TTable::FieldCount() const {
    requireActive();
    return static_cast<int>(fields_.size());
}

TField& TTable::Fields(int index) {
    requireActive();
    if (index < 0 || index >= static_cast<int>(fields_.size()))
        fail("Field index " + std::to_string(index) + " out of range");
    return *fields_[static_cast<std::size_t>(index)];
}

TField* TTable::FindField(const std::string& fieldName) {
    requireActive();
    // Names are compared with sameText and the first match wins.
    for (auto& field : fields_)
        if (sameText(field->FieldName(), fieldName)) return field.get();
    return nullptr;
}

TField& TTable::FieldByName(const std::string& fieldName) {
    TField* field = FindField(fieldName);
    if (!field) fail("Field '" + fieldName + "' not found");
    return *field;
}

int TTable::columnIndex(const std::string& fieldName) const {
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (sameText(columns_[i].name, fieldName)) return static_cast<int>(i);
    // fail never returns, so this ends in either an index or an EDatabaseError.
    fail("Field '" + fieldName + "' not found");
}

// --- transactions and indexes ----------------------------------------------------------------

void TTable::StartTransaction() {
    requireActive();
    if (db_->inTransaction()) fail("A transaction is already active");
    // BEGIN IMMEDIATE takes the write lock at once, so waiting for other writers happens here and
    // not at a later write inside the transaction.
    db_->exec("BEGIN IMMEDIATE");
}

void TTable::Commit() {
    requireActive();
    // Without an open transaction this does nothing.
    if (db_->inTransaction()) db_->exec("COMMIT");
}

void TTable::Rollback() {
    requireActive();
    if (db_->inTransaction()) db_->exec("ROLLBACK");
    // The rollback may have removed the current row, as with an insert made in the transaction;
    // then the cursor goes to the first row.
    if (current_ && !moveToRow(*current_)) First();
}

bool TTable::InTransaction() const {
    requireActive();
    return db_->inTransaction();
}

bool TTable::ensureIndex(const std::string& fieldName, bool caseInsensitive) {
    requireActive();
    const Column& column = columns_[static_cast<std::size_t>(columnIndex(fieldName))];
    const std::string collation = caseInsensitive ? "NOCASE" : "BINARY";
    try {
        {
            // Looks for any non-partial index whose first column (seqno 0) is this column with the
            // wanted collation, the collation names compared without regard to case.
            SqliteStatement& existing = db_->statement(
                "SELECT 1 FROM pragma_index_list(?1) AS il, pragma_index_xinfo(il.name) AS ix "
                "WHERE il.partial = 0 AND ix.seqno = 0 AND ix.name = ?2 AND ix.coll = ?3 COLLATE NOCASE LIMIT 1");
            StatementRun run(existing, {});
            existing.bindRawText(1, sqlTableName_);
            existing.bindRawText(2, column.sqlName);
            existing.bindRawText(3, collation);
            if (run.step()) return true;
        }
        // Example: table Clients, column Nom, case-insensitive gives ix_Clients_Nom_nocase.
        const std::string indexName = "ix_" + sqlTableName_ + "_" + column.sqlName + (caseInsensitive ? "_nocase" : "");
        db_->exec("CREATE INDEX IF NOT EXISTS " + quoteIdentifier(indexName) + " ON " + quotedTable() + " (" +
                  quoteIdentifier(column.sqlName) + (caseInsensitive ? " COLLATE NOCASE" : "") + ")");
        // Every cached statement is finalized here, so a SqliteStatement reference taken before
        // this call is no longer valid.
        db_->dropStatements(); // plans made before the index would not use it
        return true;
    } catch (const EDatabaseError&) {
        return false;
    }
}

// --- checks ----------------------------------------------------------------------------------

void TTable::requireActive() const {
    // The message names the component, or the table when the component has no name.
    if (!Active())
        throw EDatabaseError((componentName_.empty() ? tableName_ : componentName_) +
                             ": Cannot perform this operation on a closed dataset");
}

void TTable::checkBrowseMode() {
    // Every cursor move and search posts a pending insert or edit first, so a failing post stops
    // the move.
    if (state_ == TDataSetState::dsInsert || state_ == TDataSetState::dsEdit) Post();
}

void TTable::checkEditing() const {
    if (state_ != TDataSetState::dsInsert && state_ != TDataSetState::dsEdit)
        fail("Dataset not in edit or insert mode");
}

void TTable::fail(const std::string& message) const {
    const std::string name = componentName_.empty() ? tableName_ : componentName_;
    // With the table closed there is no connection, so the path is computed again from the
    // database and the table name.
    throw EDatabaseError(name + ": " + message + ". File: " + (db_ ? db_->path() : FileName()));
}

} // namespace varnolt::tables

#pragma once
// A table file opened the way the data-access components open a table: a cursor over its rows in
// insertion order, a record buffer of fields, searches that move the cursor, and the insert / edit /
// post cycle with its events.
//
// Every table file is a SQLite 3 database holding exactly one user table, whatever that table is
// called inside the file. Texts are Windows-1252 in the program and UTF-8 in the file (texts stored
// by other writers as raw Windows-1252 bytes read back unchanged). Every failure raises
// EDatabaseError naming the file.
#include "tables/TField.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace varnolt::tables {

class TDatabase;
class SqliteDb;
class StatementRun;

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

using TLocateOptions = unsigned;
inline constexpr TLocateOptions loCaseInsensitive = 1;

// How long an operation waits for a lock that another user holds on a table file before it fails
// with "the table is locked by another user" (10 seconds unless set; applies to files opened later).
void setLockWaitTime(int milliseconds);

// A row's identity, to come back to it after the cursor moved.
using TBookmark = std::int64_t;

class TTable {
public:
    using TDataSetNotifyEvent = std::function<void(TTable&)>;

    TTable();
    explicit TTable(std::string componentName);
    // Close() is the ordinary end; the destructor drops a pending insert or edit without events
    // and commits a pending transaction.
    ~TTable();
    TTable(const TTable&) = delete;
    TTable& operator=(const TTable&) = delete;

    const std::string& ComponentName() const { return componentName_; }

    // Binding: a database (folder alias) and a table name ("Groupes.db", "postes"). Without a
    // database the table name is the path of the file itself.
    void SetDatabase(TDatabase* database);
    TDatabase* Database() const { return database_; }
    void SetTableName(const std::string& tableName);
    const std::string& TableName() const { return tableName_; }
    // Opens the file for this process alone (also implied by an exclusive database).
    bool Exclusive = false;
    // The host path of the file the table name designates.
    std::string FileName() const;

    void Open();
    void Close();
    bool Active() const { return state_ != TDataSetState::dsInactive; }
    TDataSetState State() const { return state_; }

    // Cursor. Eof is true on an empty table and after Next at the last row.
    void First();
    void Next();
    bool Eof() const;
    bool IsEmpty();
    int RecordCount();
    TBookmark GetBookmark() const;
    void GotoBookmark(TBookmark bookmark);

    // Moves to the first row (in table order) whose field equals `value`; letter case counts unless
    // loCaseInsensitive is given (Windows-1252 rules). False, and the cursor stays, when none does.
    bool Locate(const std::string& fieldName, const std::string& value, TLocateOptions options = 0);
    // The same on several fields at once: `keyFields` names them separated by ';' ("GUID;NoGroupe"),
    // `keyValues` gives one value each; loCaseInsensitive applies to every text value.
    bool Locate(const std::string& keyFields, const std::vector<FieldValue>& keyValues, TLocateOptions options = 0);
    // Moves to the row whose primary key equals the values (exact match).
    bool FindKey(const std::vector<std::string>& keyValues);

    // Editing. Insert and Append both add a row at the end of the table order. A pending insert or
    // edit is posted before the cursor moves.
    void Insert();
    void Append();
    void Edit();
    void Post();
    void Cancel();
    void Delete();

    // Fields of the current record (of the new row while inserting).
    int FieldCount() const;
    TField& Fields(int index);
    TField& FieldByName(const std::string& fieldName);
    TField* FindField(const std::string& fieldName);

    TDataSetNotifyEvent AfterInsert;
    TDataSetNotifyEvent BeforePost;
    TDataSetNotifyEvent AfterPost;
    TDataSetNotifyEvent AfterCancel;

    // Transactions. Each table file is a database of its own, so a transaction covers this table.
    // StartTransaction takes the write lock at once: a second writer waits until Commit/Rollback.
    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const;

    // Makes sure an index serves searches on the field (with or without case); best effort: false
    // when the file cannot take one (searches stay correct, only slower).
    bool ensureIndex(const std::string& fieldName, bool caseInsensitive);

    // For TField: raises EDatabaseError unless the table is in edit or insert state.
    void checkEditing() const;
    // A failure naming this table's file.
    [[noreturn]] void fail(const std::string& message) const;

private:
    struct Column;
    void readStructure();
    void requireActive() const;
    void checkBrowseMode();
    bool moveTo(const std::string& sql, const std::vector<FieldValue>& parameters);
    bool moveToRow(TBookmark row);
    void postInsert();
    void postEdit();
    void clearBuffer();
    std::string selectList() const;
    std::string selectFrom() const;
    std::string quotedTable() const;
    int columnIndex(const std::string& fieldName) const;

    std::string componentName_;
    TDatabase* database_ = nullptr;
    std::string tableName_;
    std::unique_ptr<SqliteDb> db_;
    std::string sqlTableName_;
    std::string rowidName_;
    std::vector<Column> columns_;
    std::vector<std::unique_ptr<TField>> fields_;
    TDataSetState state_ = TDataSetState::dsInactive;
    std::optional<TBookmark> current_;
    bool eof_ = true;
};

} // namespace varnolt::tables

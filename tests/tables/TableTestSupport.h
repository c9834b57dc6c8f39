#pragma once
// Fixtures of the table tests: a temporary folder, table files made from the schema or from an
// inline description, and raw access to a file for checks that go around the table layer.
#include "tables/TTable.h"
#include "tables/TableSchema.h"
#include "support/TempFolder.h"

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace varnolt::tables::testing {

// A fresh temporary folder, removed with everything in it.
class TempFolder {
public:
    // The folder, ending with '/'.
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + name; }
    // Creates a sub-folder and returns its path ending with '/'.
    std::string folder(const std::string& name) const {
        std::filesystem::create_directories(path_ + name);
        return path_ + name + "/";
    }

private:
    varnolt::test::TempFolder folder_{"varnolt-tables"};
    std::string path_ = folder_.dir();
};

inline const std::vector<TableDefinition>& schema() {
    static const std::vector<TableDefinition> tables = loadSchemaFile(VARNOLT_TABLE_SCHEMA);
    return tables;
}

// Creates `folder` + `fileName` with the schema's description of `schemaName` (same as the file
// name unless the test wants another letter case or name on disk).
inline std::string createSchemaTable(const std::string& folder, const std::string& schemaName,
                                     std::string fileName = {}) {
    const TableDefinition& definition = findTableDefinition(schema(), schemaName);
    if (fileName.empty()) fileName = tableFileName(definition);
    createTableFile(folder + fileName, definition);
    return folder + fileName;
}

using varnolt::test::readFile;
using varnolt::test::writeFile;

// Raw SQL on a table file, around the table layer.
class RawFile {
public:
    explicit RawFile(const std::string& path) {
        if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) throw std::runtime_error("cannot open " + path);
    }
    ~RawFile() { sqlite3_close(db_); }
    RawFile(const RawFile&) = delete;
    RawFile& operator=(const RawFile&) = delete;

    void exec(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string message = error ? error : "?";
            sqlite3_free(error);
            throw std::runtime_error(message + " in " + sql);
        }
    }
    // Every value of the first column of a query, as stored bytes ("NULL" for null).
    std::vector<std::string> column(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        std::vector<std::string> values;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            values.emplace_back(text ? std::string(text, sqlite3_column_bytes(statement, 0)) : "NULL");
        }
        sqlite3_finalize(statement);
        return values;
    }
    // Inserts raw bytes as a text value, as an outside writer might.
    void insertRawText(const std::string& table, const std::string& columnName, const std::string& bytes) {
        sqlite3_stmt* statement = nullptr;
        const std::string sql = "INSERT INTO \"" + table + "\" (\"" + columnName + "\") VALUES (?1)";
        sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        const int rc = sqlite3_step(statement);
        sqlite3_finalize(statement);
        if (rc != SQLITE_DONE) throw std::runtime_error("raw insert failed");
    }

private:
    sqlite3* db_ = nullptr;
};

// Every row of a table as the texts of the named fields, in table order.
inline std::vector<std::vector<std::string>> tableRows(const std::string& path, const std::vector<std::string>& fields) {
    TTable table;
    table.SetTableName(path);
    table.Open();
    std::vector<std::vector<std::string>> rows;
    for (table.First(); !table.Eof(); table.Next()) {
        std::vector<std::string> row;
        for (const std::string& field : fields) row.push_back(table.FieldByName(field).AsString());
        rows.push_back(std::move(row));
    }
    table.Close();
    return rows;
}

} // namespace varnolt::tables::testing

/*
 * Reads the table schema JSON into definitions and builds a table file from one. loadSchemaFile
 * runs each table through readTable, readColumn, readIndex and rowValue, turning texts into
 * Windows-1252 and putting the path in front of every fault. createTableFile turns a definition
 * into CREATE TABLE, CREATE INDEX and INSERT statements, all naming the inner table after the file
 * name, and runs them in one transaction on a temporary file.
 */
#include "tables/TableSchema.h"

#include "shared/Cp1252.h"
#include "shared/Errors.h"
#include "shared/Paths.h"
#include "tables/SqliteDb.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace varnolt::tables {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string text(const json& value) { return utf8ToAnsi(value.get<std::string>()); }

FieldValue rowValue(const json& value) {
    if (value.is_null()) return std::monostate{};
    // Integers are checked first so that 3 stays an int64 rather than becoming 3.0.
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) return text(value);
    throw EDatabaseError("a row value must be null, a number or a text");
}

// A column without "type" is TEXT, and one without "primaryKey" is not part of the key.
ColumnDefinition readColumn(const json& column) {
    return {text(column.at("name")), text(column.value("type", std::string("TEXT"))),
            column.value("primaryKey", false)};
}

IndexDefinition readIndex(const json& index) {
    IndexDefinition definition;
    for (const json& column : index.at("columns")) definition.columns.push_back(text(column));
    definition.caseInsensitive = index.value("caseInsensitive", false);
    definition.unique = index.value("unique", false);
    return definition;
}

TableDefinition readTable(const json& table) {
    TableDefinition definition;
    definition.fileName = text(table.at("file"));
    definition.isTemplate = table.value("template", false);
    for (const json& column : table.at("columns")) definition.columns.push_back(readColumn(column));
    for (const json& index : table.value("indexes", json::array())) definition.indexes.push_back(readIndex(index));
    for (const json& row : table.value("rows", json::array())) {
        // A row may give fewer values than there are columns; its values fill the first columns in
        // order, and the other columns take their SQL default.
        if (!row.is_array() || row.size() > definition.columns.size())
            throw EDatabaseError("table " + definition.fileName + ": a row has more values than columns");
        std::vector<FieldValue> values;
        for (const json& value : row) values.push_back(rowValue(value));
        definition.rows.push_back(std::move(values));
    }
    if (definition.columns.empty()) throw EDatabaseError("table " + definition.fileName + " has no columns");
    return definition;
}

std::string typeSql(const std::string& type) {
    // The type goes into the SQL unquoted, so only letters, digits, blanks, parentheses and commas
    // pass: "VARCHAR(20)" is accepted, "TEXT;" is not. The cast keeps isalnum defined for bytes
    // above 127.
    for (char c : type)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != ' ' && c != '(' && c != ')' && c != ',')
            throw EDatabaseError("column type \"" + type + "\" is not a plain SQL type");
    return type;
}

std::string innerTableName(const TableDefinition& definition) {
    // The inner table is the file name without its last extension: "Groupes.db" gives "Groupes",
    // and "ModifDB" first becomes "ModifDB.db", then gives "ModifDB".
    const std::string name = tableFileName(definition);
    return ansiToUtf8(name.substr(0, name.rfind('.')));
}

std::string columnList(const std::vector<std::string>& names, bool caseInsensitive) {
    std::string list;
    for (const std::string& name : names) {
        if (!list.empty()) list += ", ";
        // Names become UTF-8 because the file stores UTF-8; each column gets its own COLLATE
        // NOCASE when asked.
        list += quoteIdentifier(ansiToUtf8(name)) + (caseInsensitive ? " COLLATE NOCASE" : "");
    }
    return list;
}

std::string createTableSql(const TableDefinition& definition) {
    std::string sql = "CREATE TABLE " + quoteIdentifier(innerTableName(definition)) + " (";
    std::vector<std::string> key;
    for (std::size_t i = 0; i < definition.columns.size(); ++i) {
        const ColumnDefinition& column = definition.columns[i];
        if (i > 0) sql += ", ";
        sql += quoteIdentifier(ansiToUtf8(column.name)) + " " + typeSql(column.type);
        if (column.primaryKey) key.push_back(column.name);
    }
    // The key is a table constraint after the columns, so several key columns form one composite
    // key, such as PRIMARY KEY ("GUID", "NoGroupe").
    if (!key.empty()) sql += ", PRIMARY KEY (" + columnList(key, false) + ")";
    return sql + ")";
}

std::string createIndexSql(const TableDefinition& definition, const IndexDefinition& index) {
    // The name joins table and column names, as in "ix_Groupes_GUID_NoGroupe", with "_nocase"
    // added, so the two variants over the same columns get different names.
    std::string name = "ix_" + innerTableName(definition);
    for (const std::string& column : index.columns) {
        name += '_';
        name += ansiToUtf8(column);
    }
    if (index.caseInsensitive) name += "_nocase";
    return std::string(index.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") + quoteIdentifier(name) + " ON " +
           quoteIdentifier(innerTableName(definition)) + " (" + columnList(index.columns, index.caseInsensitive) +
           ")";
}

void insertRows(SqliteDb& db, const TableDefinition& definition) {
    // Each row gets its own statement because rows may list different numbers of columns;
    // placeholders are numbered from 1 to the row's length.
    for (const auto& row : definition.rows) {
        std::vector<std::string> names;
        std::string placeholders;
        for (std::size_t i = 0; i < row.size(); ++i) {
            names.push_back(definition.columns[i].name);
            if (i > 0) placeholders += ", ";
            placeholders += parameter(i + 1);
        }
        StatementRun run(db.statement("INSERT INTO " + quoteIdentifier(innerTableName(definition)) + " (" +
                                          columnList(names, false) + ") VALUES (" + placeholders + ")"),
                         row);
        run.step();
    }
}

} // namespace

std::vector<TableDefinition> loadSchemaFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw EDatabaseError("Cannot read the table schema " + path);
    std::stringstream content;
    content << file.rdbuf();
    // Both JSON faults (bad syntax, a missing key, a wrong type) and the readers' own errors are
    // raised again with the schema path in front.
    try {
        const json schema = json::parse(content.str());
        std::vector<TableDefinition> tables;
        for (const json& table : schema.at("tables")) tables.push_back(readTable(table));
        return tables;
    } catch (const json::exception& error) {
        throw EDatabaseError("Table schema " + path + " is malformed: " + error.what());
    } catch (const EDatabaseError& error) {
        throw EDatabaseError("Table schema " + path + ": " + error.what());
    }
}

const TableDefinition& findTableDefinition(const std::vector<TableDefinition>& schema, const std::string& fileName) {
    // A schema name matches as written or with ".db" added, so "ModifDB" and "ModifDB.db" both
    // find the same description.
    for (const TableDefinition& definition : schema)
        if (sameText(definition.fileName, fileName) || sameText(tableFileName(definition), fileName))
            return definition;
    throw EDatabaseError("The table schema does not describe " + fileName);
}

std::string tableFileName(const TableDefinition& definition) {
    return definition.fileName.find('.') == std::string::npos ? definition.fileName + ".db" : definition.fileName;
}

void createTableFile(const std::string& path, const TableDefinition& definition) {
    std::error_code error;
    if (fs::exists(path, error)) throw EDatabaseError("Cannot create table file " + path + ": it exists already");
    // The table is built under a ".partial" name and renamed only after the commit; a leftover
    // from an earlier failed run is removed first.
    const std::string partial = path + ".partial";
    fs::remove(partial, error);
    try {
        {
            SqliteDb db(partial, SqliteDb::Mode::Create);
            // The rollback journal is deleted at commit, so the finished table is a single file
            // that can be renamed into place.
            db.exec("PRAGMA journal_mode=DELETE");
            db.exec("BEGIN");
            db.exec(createTableSql(definition));
            for (const IndexDefinition& index : definition.indexes) db.exec(createIndexSql(definition, index));
            insertRows(db, definition);
            db.exec("COMMIT");
        }
        // Runs after the closing brace has destroyed the database object, so the file is closed
        // when it takes its name.
        fs::rename(partial, path);
    } catch (const fs::filesystem_error& failure) {
        fs::remove(partial, error);
        throw EDatabaseError("Cannot create table file " + path + ": " + failure.code().message());
    } catch (...) {
        fs::remove(partial, error);
        throw;
    }
}

} // namespace varnolt::tables

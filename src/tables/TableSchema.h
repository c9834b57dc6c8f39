#pragma once
// Descriptions of table files: their columns (in the positions the system relies on), indexes and
// initial rows, loaded from the schema file data/tables/schema.json, and the creation of an empty
// table file from a description (the template tables, test fixtures).
#include "tables/TField.h"

#include <string>
#include <vector>

namespace varnolt::tables {

struct ColumnDefinition {
    std::string name;
    std::string type; // SQL type: "TEXT", "INTEGER", "REAL"
    bool primaryKey = false;
};

struct IndexDefinition {
    std::vector<std::string> columns;
    bool caseInsensitive = false;
    bool unique = false;
};

struct TableDefinition {
    std::string fileName;        // "NetKeys.DB", "Groupes.db", "ModifDB" (".db" is then added)
    bool isTemplate = false;     // shipped in the wizard's Tables folder
    std::vector<ColumnDefinition> columns;
    std::vector<IndexDefinition> indexes;
    std::vector<std::vector<FieldValue>> rows;
};

// Reads the schema file (UTF-8 JSON; its texts become Windows-1252). EDatabaseError on a malformed
// file, naming it and the fault.
std::vector<TableDefinition> loadSchemaFile(const std::string& path);

// The description of a file name (letter case ignored); EDatabaseError when the schema has none.
const TableDefinition& findTableDefinition(const std::vector<TableDefinition>& schema,
                                           const std::string& fileName);

// The file name the description gives on disk ("ModifDB" -> "ModifDB.db").
std::string tableFileName(const TableDefinition& definition);

// Creates the table file at `path` with the description's table, indexes and rows. The file must
// not exist yet (EDatabaseError otherwise); a failed creation leaves no file behind.
void createTableFile(const std::string& path, const TableDefinition& definition);

} // namespace varnolt::tables

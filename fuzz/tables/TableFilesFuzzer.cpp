// Puts a hostile table file into a repository and runs the wizard's table work over it: the counter
// rows of NetKeys.DB, the conversion of the old tree table, the import of the previous version's
// comments (its local table "postes" in the import folder) and the root group. Every table file
// starts as the template the wizard ships; then the input replaces one of them or writes beside it.
//
// Input: the first byte picks the file (a table of NetDB, the import folder's "postes", or the
// rollback journal "-journal" beside one of them); the second byte picks what the rest becomes:
// the file's bytes as they are, or SQL statements run into a new SQLite database that then takes
// the file's place (tables, indexes, triggers and views of the input's choosing; their own run is
// bounded). The wizard must end each step with its result or an error of its own (a
// varnolt::Exception): no other exception, no crash, no sanitizer report; libFuzzer's -timeout
// catches a step that does not end.
#include "shared/Errors.h"
#include "support/FuzzFiles.h"
#include "tables/TTable.h"
#include "tables/TableSchema.h"
#include "wizard/tables/ImportPreviousVersion.h"
#include "wizard/tables/TreeTableRetirement.h"
#include "wizard/tables/uDMInventaire.h"

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace varnolt;

struct TableFile {
    const char* folder;  // "NetDB" in the repository, or the import folder's "Tables"
    const char* schemaName;
};

const TableFile kTables[] = {{"R/NetDB/", "NetKeys.DB"}, {"R/NetDB/", "Groupes.db"}, {"R/NetDB/", "guidgrp.db"},
                             {"R/NetDB/", "P_comm.db"},  {"R/NetDB/", "vtv.db"},     {"Q/Tables/", "postes"}};
constexpr std::size_t kTableCount = sizeof kTables / sizeof kTables[0];

const std::string& scratch() {
    static const std::string folder = fuzz::scratchFolder("varnolt-fuzz-tables") + "/";
    return folder;
}

// Every table file as the wizard ships it (or as an older generation left it), made once.
const std::string& pristineFolder() {
    static const std::string folder = [] {
        const std::string made = scratch() + "pristine/";
        const std::vector<tables::TableDefinition> schema = tables::loadSchemaFile(VARNOLT_TABLE_SCHEMA);
        for (const TableFile& table : kTables) {
            const tables::TableDefinition& definition = tables::findTableDefinition(schema, table.schemaName);
            fs::create_directories(made + table.folder);
            tables::createTableFile(made + table.folder + tables::tableFileName(definition), definition);
        }
        return made;
    }();
    return folder;
}

std::string tableFileName(const TableFile& table) {
    static const std::vector<tables::TableDefinition> schema = tables::loadSchemaFile(VARNOLT_TABLE_SCHEMA);
    return tables::tableFileName(tables::findTableDefinition(schema, table.schemaName));
}

// A fresh repository R and import folder Q with the pristine tables.
std::string freshFolders() {
    const std::string work = scratch() + "work/";
    fs::remove_all(work);
    fs::copy(pristineFolder(), work, fs::copy_options::recursive);
    return work;
}

// Stops the input's own statements after a bounded amount of work.
int stopLongRun(void* steps) { return ++*static_cast<int*>(steps) > 2000; }

// The input's SQL statements run into a new database at `path`; whatever they left is the file.
void writeDatabaseOfStatements(const std::string& path, const std::string& statements) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK) {
        int steps = 0;
        sqlite3_progress_handler(db, 1000, stopLongRun, &steps);
        sqlite3_exec(db, statements.c_str(), nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
}

void plant(const std::string& work, const std::uint8_t* data, std::size_t size) {
    const TableFile& table = kTables[data[0] % kTableCount];
    const bool journal = (data[0] / kTableCount) % 2 == 1;
    const std::string path = work + table.folder + tableFileName(table) + (journal ? "-journal" : "");
    const std::string_view rest(reinterpret_cast<const char*>(data) + 2, size - 2);
    if (data[1] % 2 == 0) return fuzz::writeBytes(path, rest);
    fs::remove(path);
    writeDatabaseOfStatements(path, std::string(rest));
}

template <typename Step>
void runStep(Step step) {
    try {
        step();
    } catch (const Exception&) {
        // the wizard's own error: reported to the administrator, the run goes on or ends
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tables::setLockWaitTime(0);  // a lock the input leaves would only make every step wait
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::string work = freshFolders();
    plant(work, data, size);
    const wizard::DataModulePaths paths{work + "R", work + "Q", work + "W"};
    runStep([&] { wizard::AddKeyCounter(paths, {"NoAudit"}); });
    runStep([&] { wizard::AddGroupCounter(paths); });
    runStep([&] { wizard::ConvertAndKeepTreeTable(paths); });
    runStep([&] { wizard::ImportPreviousVersionData(paths, true, [](const wizard::CommentImportResult&) {}); });
    runStep([&] { wizard::ImportPreviousVersionData(paths, false, [](const wizard::CommentImportResult&) {}); });
    return 0;
}

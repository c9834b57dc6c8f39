/*
 * Builds the installation folder used by the wizard tests and provides helpers for the table files
 * those tests inspect. The constructor fills Serveur/ under a temporary parent from source
 * locations named by FAKE_AGENT_PATH and the other upper-case constants. Each table helper opens
 * its own TTable by path and closes it before returning, so the helpers can be called one after
 * another on the same file.
 */
#include "WizardInstallation.h"

#include "tables/TTable.h"
#include "tables/TableSchema.h"

#include <filesystem>

namespace varnolt::wizard::test {

namespace fs = std::filesystem;

void copyFile(const std::string& from, const std::string& to) {
    fs::create_directories(fs::path(to).parent_path());
    // Parent folders are created first, and an existing target is replaced.
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

Installation::Installation() : wizard_(parent_ / "Serveur/") {
    writeFile(agentExe(), "MZ windows census agent, generation one");
    copyFile(FAKE_AGENT_PATH, nativeAgent());
    fs::create_directories(wizard_ + "Tables");
    for (const auto& entry : fs::directory_iterator(TEMPLATE_TABLES_DIR))
        copyFile(entry.path().string(), wizard_ + "Tables/" + entry.path().filename().string());
    copyFile(VERSION_INI_PATH, wizard_ + "Version.ini");
    for (const char* language : {"French.ini", "English.ini"})
        copyFile(std::string(LANGUAGE_SOURCE_DIR) + "/" + language, wizard_ + "Language/" + language);
    writeFile(clientInstaller(), "client installer bytes");
}

std::vector<std::string> Installation::templateNames() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(wizard_ + "Tables")) names.push_back(entry.path().filename());
    return names;
}

void createTable(const std::string& path, const std::string& schemaFileName) {
    // The schema file is parsed only on the first call and reused by every later call.
    static const std::vector<tables::TableDefinition> schema = tables::loadSchemaFile(TABLE_SCHEMA_PATH);
    fs::create_directories(fs::path(path).parent_path());
    tables::createTableFile(path, tables::findTableDefinition(schema, schemaFileName));
}

void appendRow(const std::string& path, const std::map<std::string, tables::FieldValue>& values) {
    tables::TTable table;
    table.SetTableName(path);
    table.Open();
    table.Append();
    // Fields are set in the map's sorted key order, and Post stores the row before Close releases
    // the table.
    for (const auto& [field, value] : values) table.FieldByName(field).SetValue(value);
    table.Post();
    table.Close();
}

std::vector<std::string> columnTexts(const std::string& path, const std::string& field) {
    tables::TTable table;
    table.SetTableName(path);
    table.Open();
    std::vector<std::string> texts;
    for (table.First(); !table.Eof(); table.Next()) texts.push_back(table.FieldByName(field).AsString());
    table.Close();
    return texts;
}

} // namespace varnolt::wizard::test

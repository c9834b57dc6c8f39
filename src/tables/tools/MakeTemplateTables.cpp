// Writes the template tables of the wizard's Tables folder from the table schema:
//   varnolt_make_template_tables <schema.json> <output folder>
// Every table marked as a template becomes an empty table file (with its initial rows). A file
// already there under the same name in any letter case is replaced, so that the folder never holds
// two files that differ only in letter case.
#include "shared/Cp1252.h"
#include "shared/Errors.h"
#include "tables/TableSchema.h"

#include <filesystem>
#include <iostream>
#include <system_error>

namespace {

namespace fs = std::filesystem;
using namespace varnolt;

void removeNamesakes(const fs::path& folder, const std::string& fileName) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (sameText(utf8ToAnsi(name), fileName)) fs::remove(entry.path());
    }
}

int run(const std::string& schemaPath, const fs::path& outputFolder) {
    const auto schema = tables::loadSchemaFile(schemaPath);
    fs::create_directories(outputFolder);
    int written = 0;
    for (const auto& definition : schema) {
        if (!definition.isTemplate) continue;
        const std::string fileName = tables::tableFileName(definition);
        removeNamesakes(outputFolder, fileName);
        tables::createTableFile((outputFolder / ansiToUtf8(fileName)).string(), definition);
        ++written;
    }
    std::cout << "template tables: " << written << " written into " << outputFolder.string() << "\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " <schema.json> <output folder>\n";
        return 2;
    }
    try {
        return run(argv[1], argv[2]);
    } catch (const std::exception& error) {
        std::cerr << "template tables: " << error.what() << "\n";
        return 1;
    }
}

/*
 * Maps a database alias to a folder of table files and checks that folder on connect. tableFileIn
 * builds a table's path in a folder and TDatabase applies it to its own folder; SetDirectory drops
 * the connection so the next Open checks the new folder.
 */
#include "tables/TDatabase.h"

#include "shared/Errors.h"
#include "shared/FileNames.h"
#include "shared/Paths.h"

#include <filesystem>
#include <system_error>

namespace varnolt::tables {

std::string tableFileIn(const std::string& folder, const std::string& tableName) {
    // "Clients" becomes "Clients.db" while "Clients.dat" stays; the dot is looked for in the
    // extracted file name only.
    const std::string fileName = extractFileName(tableName).find('.') == std::string::npos
                                     ? tableName + ".db"
                                     : tableName;
    return findFileIgnoringCase(folder.empty() ? fileName : includeTrailingPathDelimiter(folder) + fileName);
}

void TDatabase::SetDirectory(const std::string& folder) {
    directory_ = folder.empty() ? std::string() : includeTrailingPathDelimiter(folder);
    connected_ = false;
}

void TDatabase::Open() {
    if (connected_) return;
    if (directory_.empty())
        throw EDatabaseError("Database component " + componentName_ + " is not configured (no folder)");
    std::error_code error;
    const std::string folder = findFileIgnoringCase(directory_);
    if (!std::filesystem::is_directory(folder, error))
        throw EDatabaseError("Database " + DatabaseName + ": folder " + directory_ + " does not exist");
    // Set only after the folder passes, so a failed Open is checked again in full next time.
    connected_ = true;
}

void TDatabase::Close() { connected_ = false; }

std::string TDatabase::tableFilePath(const std::string& tableName) const {
    return tableFileIn(directory_, tableName);
}

} // namespace varnolt::tables

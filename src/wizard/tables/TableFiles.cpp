#include "wizard/tables/TableFiles.h"

#include "shared/FileNames.h"
#include "shared/Paths.h"

#include <filesystem>
#include <system_error>

namespace varnolt::wizard {
namespace {

namespace fs = std::filesystem;

bool isFile(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// Moves `oldPath` to `newPath` unless a file holds the new name already. True when it moved.
bool moveTableFile(const std::string& oldPath, const std::string& newPath) {
    std::error_code error;
    if (fs::exists(newPath, error)) return false;
    fs::rename(oldPath, newPath, error);
    if (error) return false;
    noteFileCreated(newPath);
    noteFileRemoved(oldPath);
    return true;
}

} // namespace

const std::vector<std::pair<std::string, std::string>>& tableFileRenames() {
    static const std::vector<std::pair<std::string, std::string>> renames = {
        {"Logiciels_exclus.db", "L_exclus.db"},
        {"modifs_manuelle.db", "M_manu.db"},
        {"modifs_manuelle.FAM", "M_manu.FAM"},
        {"modifs_manuelle.TV", "M_manu.TV"},
        {"postes_commentaire.db", "P_comm.db"},
        {"postes_user.db", "P_user.db"},
    };
    return renames;
}

std::string netDbFolder(const std::string& repositoryPath) {
    return includeTrailingPathDelimiter(findFileIgnoringCase(includeTrailingPathDelimiter(repositoryPath) + "NetDB"));
}

std::vector<TableFileLeft> UpgradeTableNames(const std::string& repositoryPath) {
    const std::string folder = netDbFolder(repositoryPath);
    std::vector<TableFileLeft> left;
    for (const auto& [oldName, newName] : tableFileRenames()) {
        const std::string oldPath = findFileIgnoringCase(folder + oldName);
        if (!isFile(oldPath)) continue;
        // The new name is looked for whatever its letter case, so that no second file differing
        // only in letter case is ever made.
        const std::string newPath = findFileIgnoringCase(folder + newName);
        if (moveTableFile(oldPath, newPath)) continue;
        std::error_code error;
        left.push_back({oldPath, newPath, fs::exists(newPath, error)});
    }
    return left;
}

} // namespace varnolt::wizard

#pragma once
// The table files of a repository's NetDB folder that older generations named differently, and
// their move to today's names.
#include <string>
#include <utility>
#include <vector>

namespace varnolt::wizard {

// Old name -> new name, in the order the moves are made.
const std::vector<std::pair<std::string, std::string>>& tableFileRenames();

// An old table file that kept its name, and the name it should have taken.
struct TableFileLeft {
    std::string oldPath;
    std::string newPath;
    bool newNameTaken = false;  // a file holds the new name already; otherwise the move failed
};

// In R + "NetDB": moves every old file that exists (found whatever its letter case) to its new name.
// The old file is never deleted: when a file already holds the new name (whatever its letter
// case), or when the move fails, the old file stays where it is and is returned, so that the
// caller can tell, naming both files.
std::vector<TableFileLeft> UpgradeTableNames(const std::string& repositoryPath);

// The path of R + "NetDB" + delimiter.
std::string netDbFolder(const std::string& repositoryPath);

} // namespace varnolt::wizard

#pragma once
// The table files of a repository's NetDB folder that older generations named differently, and
// their move to today's names.
#include <string>
#include <utility>
#include <vector>

namespace varnolt::wizard {

// Old name -> new name, in the order the moves are made.
const std::vector<std::pair<std::string, std::string>>& tableFileRenames();

// In R + "NetDB": moves every old file that exists (found whatever its letter case) to its new name.
// When a file already holds the new name (whatever its letter case), it is the one kept and the
// old file is deleted. A file that can be neither moved nor deleted stays where it is; the paths
// of such files are returned, so that the caller can tell.
std::vector<std::string> UpgradeTableNames(const std::string& repositoryPath);

// The path of R + "NetDB" + delimiter.
std::string netDbFolder(const std::string& repositoryPath);

} // namespace varnolt::wizard

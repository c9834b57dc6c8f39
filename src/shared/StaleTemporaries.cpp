/*
 * Removes the stale temporary files of several targets, grouped by folder. For each folder, the
 * temporaries are picked from the run's kept listing of names when there is one, only matching
 * names have their entries read, and the host removes those that are old enough and not held open.
 * A folder without a kept listing is handed with full paths to host::RemoveStaleTemporaries, which
 * reads the folder itself.
 */
#include "shared/StaleTemporaries.h"

#include "shared/FileNames.h"
#include "shared/host/HostFiles.h"

#include <algorithm>
#include <map>
#include <string_view>

namespace varnolt {
namespace {

// Either slash ends the folder part, and the delimiter stays with it. A bare name gives an empty
// folder, so folder plus name rebuilds the target exactly.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// From the run's kept listing of `folder`; false when the run keeps none.
bool removeAmongKeptNames(const std::string& folder, const std::vector<std::string>& targetNames,
                          std::int64_t minimumAge) {
    std::vector<host::FolderEntry> temporaries;
    const bool kept = forEachKeptName(folder, [&](std::string_view name) {
        // A name is examined only when it matches one of this folder's target names, so a large
        // listing costs one name match per entry, not one file-system query.
        const auto isOf = [&](const std::string& target) { return host::IsTemporaryNameOf(name, target); };
        if (!std::any_of(targetNames.begin(), targetNames.end(), isOf)) return;
        host::FolderEntry entry;
        // EntryAt fills the kind, size and time without following a link. The name is then taken
        // as the listing spells it.
        static_cast<host::EntryFacts&>(entry) = host::EntryAt(folder + std::string(name));
        entry.Name = name;
        temporaries.push_back(std::move(entry));
    });
    if (kept) host::RemoveStaleEntries(folder, temporaries, minimumAge);
    return kept;
}

} // namespace

void removeStaleTemporaries(const std::vector<std::string>& targets, std::int64_t minimumAge) {
    std::map<std::string, std::vector<std::string>> namesByFolder;
    // A std::map groups targets by the exact folder text, so each folder is handled once. Cutting
    // off the folder's length leaves the file name.
    for (const std::string& target : targets) namesByFolder[folderOf(target)].push_back(target.substr(folderOf(target).size()));
    for (const auto& [folder, names] : namesByFolder) {
        if (removeAmongKeptNames(folder, names, minimumAge)) continue;
        std::vector<std::string> paths;
        for (const std::string& name : names) paths.push_back(folder + name);
        host::RemoveStaleTemporaries(paths, minimumAge);
    }
}

} // namespace varnolt

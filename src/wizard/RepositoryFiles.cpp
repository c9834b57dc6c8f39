/*
 * Answers file-system questions with Windows-like naming on top of the host layer. Names and masks
 * match with letter case ignored, and listings keep only regular files or links to them, sorted in
 * one fixed order. entryPath resolves a name against what exists on disk, and the other helpers
 * build on it, on host::TargetAt, which follows links, and on host::EntryAt, which does not.
 * Creations and removals are noted through noteFileCreated and noteFileRemoved, and host errors
 * pass through withSystemTexts.
 */
#include "wizard/RepositoryFiles.h"

#include "shared/Cp1252.h"
#include "shared/Errors.h"
#include "shared/FileNames.h"

#include "shared/host/HostFiles.h"

#include <algorithm>

namespace varnolt::wizard {
namespace {

using host::EntryKind;

// A listed entry that is a regular file, or a link to one.
bool isRegularEntry(const std::string& folder, const host::FolderEntry& entry) {
    if (entry.Kind == EntryKind::File) return true;
    // A link counts only when what it leads to is a file; a link to a folder or to nothing is left
    // out.
    return entry.Kind == EntryKind::Link && host::TargetAt(folder + entry.Name).Kind == EntryKind::File;
}

bool matchFrom(const std::string& name, std::size_t n, const std::string& mask, std::size_t m) {
    while (m < mask.size()) {
        const char wanted = mask[m];
        if (wanted == '*') {
            while (m < mask.size() && mask[m] == '*') ++m;
            if (m == mask.size()) return true;
            for (std::size_t from = n; from <= name.size(); ++from)
                if (matchFrom(name, from, mask, m)) return true;
            return false;
        }
        // A literal or '?' needs one more name character, so "?" never matches an empty name.
        if (n == name.size()) return false;
        if (wanted != '?' && ansiUpperChar(wanted) != ansiUpperChar(name[n])) return false;
        ++n;
        ++m;
    }
    return n == name.size();
}

bool ntfsOrder(const std::string& a, const std::string& b) {
    const std::string ua = ansiUpperCase(a);
    const std::string ub = ansiUpperCase(b);
    const int byUpper = ua.compare(ub);
    // Names that are equal once upper-cased are ordered by their raw bytes, so "A" comes before
    // "a" and the order never depends on the host's listing.
    return byUpper != 0 ? byUpper < 0 : a < b;
}

} // namespace

bool directoryExists(const std::string& path) { return host::TargetAt(path).Kind == EntryKind::Folder; }

bool fileExists(const std::string& path) {
    const EntryKind kind = host::TargetAt(path).Kind;
    return kind != EntryKind::Missing && kind != EntryKind::Folder;
}

std::uint64_t fileSize(const std::string& path) { return host::TargetAt(path).Size; }

bool matchesMask(const std::string& name, const std::string& mask) {
    // "*.*" is taken as every name, even one without a dot such as "README", which the matcher
    // alone would reject.
    if (mask == "*.*") return true;
    return matchFrom(name, 0, mask, 0);
}

std::vector<std::string> listFiles(const std::string& folder, const std::string& mask) {
    std::vector<std::string> names;
    for (const host::FolderEntry& entry : host::ListFolder(folder))
        if (matchesMask(entry.Name, mask) && isRegularEntry(folder, entry)) names.push_back(entry.Name);
    std::sort(names.begin(), names.end(), ntfsOrder);
    return names;
}

std::optional<std::string> findFirstFile(const std::string& folder, const std::string& mask) {
    std::vector<std::string> names = listFiles(folder, mask);
    if (names.empty()) return std::nullopt;
    return names.front();
}

std::string entryPath(const std::string& folder, const std::string& name) {
    const std::string wanted = folder + name;
    // The exact name is tried before the case-ignoring search; when neither exists, the name is
    // returned as given.
    if (host::TargetAt(wanted).Kind != EntryKind::Missing) return wanted;
    const std::string found = findFileIgnoringCase(wanted);
    return host::TargetAt(found).Kind != EntryKind::Missing ? found : wanted;
}

bool entryExists(const std::string& folder, const std::string& name) {
    return host::TargetAt(entryPath(folder, name)).Kind != EntryKind::Missing;
}

bool isLink(const std::string& path) { return host::EntryAt(path).Kind == EntryKind::Link; }

bool createDirectory(const std::string& path) {
    if (!host::CreateFolder(path)) return false;
    // Only a folder that was really created is noted.
    noteFileCreated(path);
    return true;
}

void deleteFile(const std::string& path) {
    withSystemTexts([&] { host::RemoveFile(path); });
    // When the removal throws, it is not noted.
    noteFileRemoved(path);
}

void ClearReadOnly(const std::string& path) { withSystemTexts([&] { host::ClearReadOnly(path); }); }

std::string displayPath(const std::string& path) { return utf8ToAnsi(path); }

} // namespace varnolt::wizard

#include "shared/FolderNameIndex.h"

#include "shared/Cp1252.h"

#include <algorithm>
#include <dirent.h>

namespace varnolt {
namespace {

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// FNV-1a of the upper-cased bytes: equal for names that differ only in letter case.
std::uint64_t foldedHash(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(ansiUpperChar(c));
        hash *= 1099511628211ull;
    }
    return hash;
}

// The keys under which a name is filed: its own folded form and, for a name that is not plain
// ASCII, the folded form of its Windows-1252 reading (the same for ASCII names).
struct FoldedKeys {
    std::uint64_t key[2];
    int count = 1;
    const std::uint64_t* begin() const { return key; }
    const std::uint64_t* end() const { return key + count; }
};

FoldedKeys foldedKeys(std::string_view name) {
    FoldedKeys keys{{foldedHash(name), 0}};
    if (isAscii(name)) return keys;
    keys.key[1] = foldedHash(utf8ToAnsi(name));
    if (keys.key[1] != keys.key[0]) keys.count = 2;
    return keys;
}

} // namespace

bool sameFileName(std::string_view onDisk, std::string_view wanted) {
    return sameText(onDisk, wanted) || sameText(utf8ToAnsi(onDisk), utf8ToAnsi(wanted));
}

FolderNameIndex FolderNameIndex::ofFolder(const std::string& folder) {
    FolderNameIndex index;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) return index;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") index.file(std::string(name));
    }
    ::closedir(dir);
    return index;
}

std::optional<std::string> FolderNameIndex::find(std::string_view name) const {
    const std::string* best = nullptr;
    for (const std::uint64_t key : foldedKeys(name)) {
        const auto [first, last] = byFoldedName_.equal_range(key);
        for (auto it = first; it != last; ++it) {
            const std::string& candidate = names_[it->second];
            if (!candidate.empty() && sameFileName(candidate, name) && (best == nullptr || candidate < *best))
                best = &candidate;
        }
    }
    if (best == nullptr) return std::nullopt;
    return *best;
}

void FolderNameIndex::add(const std::string& name) {
    if (name.empty()) return;
    for (const std::uint64_t key : foldedKeys(name)) {
        const auto [first, last] = byFoldedName_.equal_range(key);
        if (std::any_of(first, last, [&](const auto& entry) { return names_[entry.second] == name; })) return;
    }
    file(name);
}

void FolderNameIndex::file(std::string name) {
    const auto slot = static_cast<std::uint32_t>(names_.size());
    for (const std::uint64_t key : foldedKeys(name)) byFoldedName_.emplace(key, slot);
    names_.push_back(std::move(name));
    ++live_;
}

void FolderNameIndex::remove(std::string_view name) {
    for (const std::uint64_t key : foldedKeys(name)) {
        const auto [first, last] = byFoldedName_.equal_range(key);
        for (auto it = first; it != last; ++it) {
            std::string& stored = names_[it->second];
            if (stored != name) continue;
            stored.clear();
            --live_;
            return;
        }
    }
}

} // namespace varnolt

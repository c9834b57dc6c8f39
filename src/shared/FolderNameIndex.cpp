/*
 * Keeps one folder's entry names packed in a single buffer, each with a folded hash, and answers
 * lookups that ignore case by comparing hashes before names. A name that is not ASCII also gets a
 * second hash of its Windows-1252 reading, kept apart, so a UTF-8 name on disk and its
 * Windows-1252 spelling find each other. Removing a name zeroes its hash instead of erasing the
 * entry, which keeps the offsets of later names valid.
 */
#include "shared/FolderNameIndex.h"

#include "shared/Cp1252.h"
#include "shared/host/HostFiles.h"

#include <algorithm>

namespace varnolt {
namespace {

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// FNV-1a of the upper-cased bytes: equal for names that differ only in letter case; never 0, the
// mark of a removed entry.
std::uint64_t foldedHash(std::string_view text) {
    // The 64-bit FNV-1a offset basis and prime.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(ansiUpperChar(c));
        hash *= 1099511628211ull;
    }
    // 0 marks a removed slot, so a hash of 0 is moved to 1; a name hashing to 1 then shares that
    // key, and the name comparison tells them apart.
    return hash == 0 ? 1 : hash;
}

// The hash of the name's own folded form and, for a name that is not plain ASCII, that of its
// Windows-1252 reading (0 when there is no other).
std::pair<std::uint64_t, std::uint64_t> foldedKeys(std::string_view name) {
    const std::uint64_t own = foldedHash(name);
    if (isAscii(name)) return {own, 0};
    const std::uint64_t ansi = foldedHash(utf8ToAnsi(name));
    // No second key when the Windows-1252 reading hashes like the name itself.
    return {own, ansi == own ? 0 : ansi};
}

} // namespace

bool sameFileName(std::string_view onDisk, std::string_view wanted) {
    return sameText(onDisk, wanted) || sameText(utf8ToAnsi(onDisk), utf8ToAnsi(wanted));
}

FolderNameIndex FolderNameIndex::ofFolder(const std::string& folder) {
    FolderNameIndex index;
    host::ForEachNameIn(folder, [&](std::string_view name) { index.file(name); });
    return index;
}

std::string_view FolderNameIndex::nameAt(std::size_t slot) const {
    // The NUL stored after each name ends the view.
    return std::string_view(names_.data() + offsets_[slot]);
}

std::optional<std::string> FolderNameIndex::find(std::string_view name) const {
    if (name.empty()) return std::nullopt;
    const auto [key, otherKey] = foldedKeys(name);
    std::optional<std::string_view> best;
    const auto consider = [&](std::size_t slot) { // a slot whose hash matches
        // A matching hash may be a collision, so the names are compared too; among several matches
        // the lowest in byte order wins, whatever the listing order.
        if (keys_[slot] != 0 && sameFileName(nameAt(slot), name) && (!best || nameAt(slot) < *best))
            best = nameAt(slot);
    };
    // The wanted name's own key and its other key are each tried against the main keys, then
    // against the second keys of names that are not ASCII.
    for (std::size_t slot = 0; slot < keys_.size(); ++slot)
        if (keys_[slot] == key || (otherKey != 0 && keys_[slot] == otherKey)) consider(slot);
    for (const auto& [stored, slot] : otherKeys_)
        if (stored == key || (otherKey != 0 && stored == otherKey)) consider(slot);
    if (!best) return std::nullopt;
    return std::string(*best);
}

void FolderNameIndex::forEachName(const std::function<void(std::string_view)>& visit) const {
    for (std::size_t slot = 0; slot < keys_.size(); ++slot)
        if (keys_[slot] != 0) visit(nameAt(slot));
}

void FolderNameIndex::add(std::string_view name) {
    if (name.empty()) return;
    // Only an exact duplicate is skipped: "A.log" beside "a.log" is filed as a second entry, since
    // a case-sensitive folder can hold both.
    const std::uint64_t key = foldedKeys(name).first;
    for (std::size_t slot = 0; slot < keys_.size(); ++slot)
        if (keys_[slot] == key && nameAt(slot) == name) return;
    file(name);
}

void FolderNameIndex::file(std::string_view name) {
    // The new slot's number is the count of names filed before it, which is also its index in
    // keys_.
    const auto slot = static_cast<std::uint32_t>(offsets_.size());
    const auto [key, otherKey] = foldedKeys(name);
    offsets_.push_back(static_cast<std::uint32_t>(names_.size()));
    names_.append(name);
    names_.push_back('\0');
    keys_.push_back(key);
    if (otherKey != 0) otherKeys_.emplace_back(otherKey, slot);
    ++live_;
}

void FolderNameIndex::remove(std::string_view name) {
    const std::uint64_t key = foldedKeys(name).first;
    for (std::size_t slot = 0; slot < keys_.size(); ++slot) {
        if (keys_[slot] != key || nameAt(slot) != name) continue;
        // The slot stays with hash 0, so the offsets of other slots and the second keys that point
        // at slots stay valid; find and forEachName skip it, and its bytes stay in names_.
        keys_[slot] = 0;
        --live_;
        return;
    }
}

} // namespace varnolt

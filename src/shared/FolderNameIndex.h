#pragma once
// The entry names of one folder, read by one listing and kept with a hash of their folded form, so
// that any number of lookups ignoring letter case cost one listing of the folder between them.
// The names are kept packed (a folder of a million entries takes some 30 MB); a lookup compares
// hashes, a few milliseconds for a million entries, far less than listing the folder again.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnolt {

// Letter case is ignored by Windows-1252 rules; a name stored in UTF-8 on disk also matches its
// Windows-1252 spelling and the other way round.
bool sameFileName(std::string_view onDisk, std::string_view wanted);

class FolderNameIndex {
public:
    // Lists `folder` ("" is the current folder); a folder that cannot be read gives an empty index.
    static FolderNameIndex ofFolder(const std::string& folder);

    // The entry named like `name` ignoring letter case; the first in byte order when several are.
    std::optional<std::string> find(std::string_view name) const;
    // Keeps the index in step with entries made or removed after the listing.
    void add(std::string_view name);
    void remove(std::string_view name);
    std::size_t size() const { return live_; }
    // Each name kept (removed ones left out), in listing order.
    void forEachName(const std::function<void(std::string_view)>& visit) const;

private:
    void file(std::string_view name); // a name known not to be there yet
    std::string_view nameAt(std::size_t slot) const;

    std::string names_;                  // every name followed by a NUL
    std::vector<std::uint32_t> offsets_; // where each name starts in names_
    std::vector<std::uint64_t> keys_;    // its folded hash; 0 once removed
    // The second key of the names that are not plain ASCII (their Windows-1252 reading), by slot.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> otherKeys_;
    std::size_t live_ = 0;
};

} // namespace varnolt

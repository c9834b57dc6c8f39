#pragma once
// The entry names of one folder, read by one listing and kept by their folded form, so that any
// number of lookups ignoring letter case cost one listing of the folder between them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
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
    void add(const std::string& name);
    void remove(std::string_view name);
    std::size_t size() const { return live_; }

private:
    void file(std::string name); // a name known not to be there yet

    std::vector<std::string> names_; // a removed entry's slot is left empty
    std::unordered_multimap<std::uint64_t, std::uint32_t> byFoldedName_;
    std::size_t live_ = 0;
};

} // namespace varnolt

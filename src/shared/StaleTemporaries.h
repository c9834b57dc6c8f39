#pragma once
// The temporary files that killed writes left for some of a run's files (host::TemporaryNameFor),
// removed once they are stale (host::RemoveStaleTemporaries). Where the run keeps a listing of their
// folder (FileNames), they are found among its names and the folder is not read again.
#include <cstdint>
#include <string>
#include <vector>

namespace varnolt {

void removeStaleTemporaries(const std::vector<std::string>& targets, std::int64_t minimumAge);

} // namespace varnolt

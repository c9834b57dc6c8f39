#pragma once
// The inventory file on disk: the write step, which compares the census with the stored file and
// rewrites it when they differ. The new file replaces the old one in one step (host::WriteWholeFile:
// a sibling temporary file ending in ".tmp", never ".inv", then a rename), so that a reader never
// finds it missing or cut short and a planted link at its name is replaced, not written through.
#include <string>

#include "agent/inventory/InventoryFileLayout.h"
#include "agent/run/CensusContext.h"
#include "agent/run/RunState.h"

namespace varnolt::agent {

// Writes the inventory file at `path`, then deletes the older files of the workstation: the output
// directory, the base name in upper case, ".lgi" and ".hdw" (found whatever their letter case;
// failures to delete are ignored).
void WriteInventoryFile(const std::string& path, const inventory::InventoryBlocks& blocks, const RunState& run);

// Temporary files older than this (seconds) are leftovers of a run that was cut off: a write takes a
// fraction of a second, and other machines' writes into a share are safe from a clean-up this old.
inline constexpr long long kStaleTemporaryAge = 5 * 60;

// Removes the temporary files of this workstation's inventory file and log (its own base name
// only) that killed runs left behind and that are older than kStaleTemporaryAge.
void RemoveStaleTemporaryFiles(const RunState& run);

// The census run's write step: compares with the existing inventory file, if any, and writes the
// file when it does not exist or differs; before it replaces an existing file it removes the stale
// temporary files (above). An unchanged file keeps its content and time stamp.
void SaveInventory(const RunState& run, const CensusRecord& record);

} // namespace varnolt::agent

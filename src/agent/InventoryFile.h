#pragma once
// The inventory file on disk: the write step, which compares the census with the stored file and
// rewrites it when they differ. The new file replaces the old one in one step, so that a reader
// never finds it missing or cut short.
#include <string>

#include "agent/CensusRecord.h"
#include "agent/InventoryFileCompare.h"
#include "agent/InventoryFileLayout.h"
#include "agent/RunState.h"

namespace varnolt::agent {

// The temporary file that a replacement of `path` writes first: beside it, named after it and this
// process plus a random part (two workstations sharing a base name never share it), and ending in
// ".tmp", never in ".inv", so that nobody listing the inventory files takes it for one.
std::string TemporaryNameFor(const std::string& path);

// Writes `content` to `path` by way of a sibling temporary file (whose name does not end in ".inv")
// that is flushed to disk and then renamed over `path`. On failure the temporary file is removed,
// any old file at `path` is left as it was, and EFCreateError / EWriteError is raised.
void ReplaceFileContent(const std::string& path, const std::string& content);

// Writes the inventory file at `path`, then deletes the older files of the workstation: the output
// directory, the base name in upper case, ".lgi" and ".hdw" (found whatever their letter case;
// failures to delete are ignored).
void WriteInventoryFile(const std::string& path, const InventoryBlocks& blocks, const RunState& run);

// The census run's write step: compares with the existing inventory file, if any, and writes the
// file when it does not exist or differs. An unchanged file keeps its content and time stamp.
void SaveInventory(const RunState& run, const CensusRecord& record);

} // namespace varnolt::agent

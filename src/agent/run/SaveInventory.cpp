#include "agent/run/SaveInventory.h"

#include "agent/inventory/InventoryFileCompare.h"
#include "agent/run/AgentFiles.h"
#include "shared/Cp1252.h"
#include "shared/FileNames.h"
#include "shared/StaleTemporaries.h"
#include "shared/host/HostFiles.h"

namespace varnolt::agent {

void WriteInventoryFile(const std::string& path, const inventory::InventoryBlocks& blocks, const RunState& run) {
    host::WriteWholeFile(path, inventory::EncodeInventory(blocks));
    noteFileCreated(path);
    const std::string olderBase = run.OutputDirectory + ansiUpperCase(run.FileBaseName);
    DeleteAgentFile(olderBase + ".lgi");
    DeleteAgentFile(olderBase + ".hdw");
}

void RemoveStaleTemporaryFiles(const RunState& run) {
    removeStaleTemporaries({run.InventoryPath(), run.RunLogPath()}, kStaleTemporaryAge);
}

// Only a run that replaces its inventory file looks for the temporaries of killed runs: looking
// may mean reading the output folder (where the run keeps no listing of it and the host has no
// search by name pattern), which neither a first census nor an unchanged re-run at every logon
// may do in a repository of many files. A killed write's leftovers wait for the next change.
void SaveInventory(const RunState& run, const CensusRecord& record) {
    const inventory::InventoryBlocks blocks = inventory::InventoryBlocksOf(record, run.WorkstationName);
    const std::string path = findFileIgnoringCase(run.InventoryPath());
    const bool replacing = AgentFileExists(path);
    if (replacing && !inventory::CompareInventoryFile(path, blocks)) return;
    if (replacing) RemoveStaleTemporaryFiles(run);
    WriteInventoryFile(path, blocks, run);
}

} // namespace varnolt::agent

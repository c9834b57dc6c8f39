#include "agent/run/SaveInventory.h"

#include "agent/inventory/InventoryFileCompare.h"
#include "agent/run/AgentFiles.h"
#include "shared/Cp1252.h"
#include "shared/FileNames.h"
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
    host::RemoveStaleTemporaries(std::vector<std::string>{run.InventoryPath(), run.RunLogPath()}, kStaleTemporaryAge);
}

// Only a run that writes looks for the temporaries of killed runs: looking means reading the
// output folder (on hosts without a search by name pattern), which an unchanged re-run at every
// logon must not do in a repository of many files.
void SaveInventory(const RunState& run, const CensusRecord& record) {
    const inventory::InventoryBlocks blocks = inventory::InventoryBlocksOf(record, run.WorkstationName);
    const std::string path = findFileIgnoringCase(run.InventoryPath());
    if (AgentFileExists(path) && !inventory::CompareInventoryFile(path, blocks)) return;
    RemoveStaleTemporaryFiles(run);
    WriteInventoryFile(path, blocks, run);
}

} // namespace varnolt::agent

#include "agent/InventoryFile.h"

#include "agent/AgentFiles.h"
#include "shared/Cp1252.h"
#include "shared/FileNames.h"
#include "shared/host/HostFiles.h"

namespace varnolt::agent {

void WriteInventoryFile(const std::string& path, const InventoryBlocks& blocks, const RunState& run) {
    host::WriteWholeFile(path, EncodeInventory(blocks));
    const std::string olderBase = run.OutputDirectory + ansiUpperCase(run.FileBaseName);
    DeleteAgentFile(olderBase + ".lgi");
    DeleteAgentFile(olderBase + ".hdw");
}

void SaveInventory(const RunState& run, const CensusRecord& record) {
    const InventoryBlocks blocks = InventoryBlocksOf(record, run.WorkstationName);
    const std::string path = findFileIgnoringCase(run.InventoryPath());
    if (AgentFileExists(path) && !CompareInventoryFile(path, blocks)) return;
    WriteInventoryFile(path, blocks, run);
}

} // namespace varnolt::agent

#include "agent/InventoryFile.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <random>
#include <system_error>

#include "agent/AgentFiles.h"
#include "shared/Cp1252.h"
#include "shared/Errors.h"
#include "shared/FileNames.h"

#ifdef _WIN32
#include <io.h>
#include <process.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace varnolt::agent {
namespace {

std::string systemReason(int error) { return std::system_category().message(error); }

long currentProcessId() {
#ifdef _WIN32
    return static_cast<long>(_getpid());
#else
    return static_cast<long>(getpid());
#endif
}

bool flushToDisk(std::FILE* file) {
    if (std::fflush(file) != 0) return false;
#ifdef _WIN32
    return _commit(_fileno(file)) == 0;
#else
    return fsync(fileno(file)) == 0;
#endif
}

void writeTemporaryFile(const std::string& temporary, const std::string& content) {
    errno = 0;
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) throw EFCreateError("Cannot create file \"" + temporary + "\". " + systemReason(errno));
    const bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size() && flushToDisk(file);
    const int writeError = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed)
        throw EWriteError("Cannot write file \"" + temporary + "\". " + systemReason(written ? errno : writeError));
}

// Replaces `path` by `temporary` in one step: readers see the old file or the new one, never none.
void renameOver(const std::string& temporary, const std::string& path) {
#ifdef _WIN32
    if (!MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        throw EWriteError("Cannot replace file \"" + path + "\". " + systemReason(static_cast<int>(GetLastError())));
#else
    if (std::rename(temporary.c_str(), path.c_str()) != 0)
        throw EWriteError("Cannot replace file \"" + path + "\". " + systemReason(errno));
#endif
}

} // namespace

std::string TemporaryNameFor(const std::string& path) {
    static std::random_device entropy;
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%ld-%08X.tmp", currentProcessId(), static_cast<unsigned>(entropy()));
    return path + suffix;
}

void ReplaceFileContent(const std::string& path, const std::string& content) {
    const std::string temporary = TemporaryNameFor(path);
    try {
        writeTemporaryFile(temporary, content);
        renameOver(temporary, path);
    } catch (...) {
        std::remove(temporary.c_str());
        throw;
    }
}

void WriteInventoryFile(const std::string& path, const InventoryBlocks& blocks, const RunState& run) {
    ReplaceFileContent(path, EncodeInventory(blocks));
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

/*
 * Each path is first resolved to the on-disk file with the same name in any letter case, and only
 * then tested or deleted.
 */
#include "agent/run/AgentFiles.h"

#include <filesystem>
#include <system_error>

#include "shared/FileNames.h"

namespace varnolt::agent {
namespace {

bool isRegularFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

} // namespace

bool AgentFileExists(const std::string& path) { return isRegularFile(findFileIgnoringCase(path)); }

void DeleteAgentFile(const std::string& path) {
    const std::string onDisk = findFileIgnoringCase(path);
    if (!isRegularFile(onDisk)) return;
    std::error_code ignored;
    // noteFileRemoved is called only when the removal succeeds; any error goes into the ignored
    // code.
    if (std::filesystem::remove(onDisk, ignored)) noteFileRemoved(onDisk);
}

} // namespace varnolt::agent

/*
 * Asks the host itself for the running executable's path: GetModuleFileNameA on Windows, the
 * /proc/self/exe link elsewhere.
 */
#include "platform/profile/HostExecutable.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <filesystem>
#include <system_error>
#endif

namespace varnolt::platform::profile {

std::string runningExecutablePath() {
#ifdef _WIN32
    char path[MAX_PATH + 1] = {};
    // A failure returns 0, which yields an empty string.
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return std::string(path, length);
#else
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
#endif
}

} // namespace varnolt::platform::profile

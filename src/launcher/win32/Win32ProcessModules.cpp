/*
 * Lists the running processes, and the file paths of one process's modules, through the
 * process-status API. Each list goes into a fixed-size array whose length is the caller's limit.
 * ModuleFileNames opens a process id from ProcessIds for querying and reading.
 */
#include "launcher/win32/Win32LauncherSystem.h"

#include <algorithm>

#include <windows.h>
#include <psapi.h>

namespace varnolt::launcher::win32 {
namespace {

constexpr DWORD kMaxModulePath = 260;

std::string moduleFileName(HANDLE process, HMODULE module) {
    char path[kMaxModulePath];
    const DWORD length = GetModuleFileNameExA(process, module, path, kMaxModulePath);
    // A path longer than 260 characters comes back cut short; a failed call returns 0 and so gives
    // an empty name.
    return std::string(path, length);
}

} // namespace

std::vector<std::uint32_t> Win32ProcessModules::ProcessIds(std::size_t limit) {
    std::vector<DWORD> ids(limit);
    DWORD bytes = 0;
    if (!EnumProcesses(ids.data(), static_cast<DWORD>(ids.size() * sizeof(DWORD)), &bytes)) return {};
    // bytes counts only what was written; when it fills the whole buffer there may be more
    // processes than limit.
    ids.resize(bytes / sizeof(DWORD));
    return {ids.begin(), ids.end()};
}

std::optional<std::vector<std::string>> Win32ProcessModules::ModuleFileNames(std::uint32_t processId, std::size_t limit) {
    const HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
    if (process == nullptr) return std::nullopt;
    std::vector<HMODULE> modules(limit);
    DWORD bytes = 0;
    std::vector<std::string> names;
    // Every module, 32-bit ones of a 32-bit program included.
    if (EnumProcessModulesEx(process, modules.data(), static_cast<DWORD>(modules.size() * sizeof(HMODULE)), &bytes,
                             LIST_MODULES_ALL)) {
        const std::size_t count = std::min<std::size_t>(bytes / sizeof(HMODULE), modules.size());
        for (std::size_t i = 0; i < count; ++i) names.push_back(moduleFileName(process, modules[i]));
    }
    CloseHandle(process);
    return names;
}

} // namespace varnolt::launcher::win32

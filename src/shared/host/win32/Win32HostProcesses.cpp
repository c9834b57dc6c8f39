// HostProcesses.h on Windows.
#include "shared/host/HostProcesses.h"

#include "shared/Errors.h"
#include "shared/WindowsCommandLine.h"

#include <system_error>
#include <windows.h>

namespace varnolt::host {
namespace {

[[noreturn]] void failStart(DWORD error) { throw EOSError(std::system_category().message(static_cast<int>(error))); }

PROCESS_INFORMATION start(const std::vector<std::string>& argv, DWORD flags) {
    if (argv.empty()) failStart(ERROR_INVALID_PARAMETER);
    std::string line = JoinCommandLine(argv);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // argv[0] is passed as the program path, so it is not searched for on PATH. CreateProcessA
    // gets a writable copy of the joined line because it may change the command-line buffer. FALSE
    // means the child inherits no handles.
    if (!CreateProcessA(argv.front().c_str(), line.data(), nullptr, nullptr, FALSE, flags, nullptr, nullptr,
                        &startup, &process))
        failStart(GetLastError());
    // Only the thread handle is closed here; the caller owns hProcess and must close it.
    CloseHandle(process.hThread);
    return process;
}

} // namespace

void StartDetached(const std::vector<std::string>& argv) {
    // The child gets no console and its own process group. Its handle is closed at once, so
    // nothing waits for it.
    CloseHandle(start(argv, DETACHED_PROCESS | CREATE_NEW_PROCESS_GROUP).hProcess);
}

void ReportFileSizeLimitAsWriteError() {}

} // namespace varnolt::host

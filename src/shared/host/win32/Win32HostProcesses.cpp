// HostProcesses.h on Windows.
#include "shared/host/HostProcesses.h"

#include "shared/Errors.h"

#include <system_error>
#include <windows.h>

namespace varnolt::host {
namespace {

[[noreturn]] void failStart(DWORD error) { throw EOSError(std::system_category().message(static_cast<int>(error))); }

// One argument as the program's start-up code splits the command line back: quoted when it holds
// blanks, tabs or quotes (or is empty), backslashes doubled before a quote.
std::string quoted(const std::string& argument) {
    if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) return argument;
    std::string out = "\"";
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        out.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, '\\');
    return out + "\"";
}

std::string commandLine(const std::vector<std::string>& argv) {
    std::string line;
    for (const std::string& argument : argv) {
        if (!line.empty()) line += ' ';
        line += quoted(argument);
    }
    return line;
}

PROCESS_INFORMATION start(const std::vector<std::string>& argv, DWORD flags) {
    if (argv.empty()) failStart(ERROR_INVALID_PARAMETER);
    std::string line = commandLine(argv);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(argv.front().c_str(), line.data(), nullptr, nullptr, FALSE, flags, nullptr, nullptr,
                        &startup, &process))
        failStart(GetLastError());
    CloseHandle(process.hThread);
    return process;
}

} // namespace

void StartDetached(const std::vector<std::string>& argv) {
    CloseHandle(start(argv, DETACHED_PROCESS | CREATE_NEW_PROCESS_GROUP).hProcess);
}

void ReportFileSizeLimitAsWriteError() {}

} // namespace varnolt::host

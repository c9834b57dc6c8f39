/*
 * Starts outside programs. RunAndWait creates a process and waits for it to end while the launcher
 * window keeps handling its messages; ShellOpen hands a path to the shell's open verb.
 */
#include "launcher/win32/Win32ProgramStarter.h"

#include "shared/WindowsCommandLine.h"
#include "launcher/win32/MessagePump.h"
#include "launcher/win32/WideText.h"

namespace varnolt::launcher::win32 {

void Win32ProgramStarter::RunAndWait(const std::vector<std::string>& argv) {
    if (argv.empty()) return;
    const std::wstring program = toWide(argv.front());
    // CreateProcessW may write into the command-line buffer, so it must be a modifiable string.
    std::wstring commandLine = toWide(JoinCommandLine(argv));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS, nullptr,
                        nullptr, &startup, &process))
        return; // a program that cannot be started is passed over
    // Only the process handle is waited on; the thread handle is closed at once.
    CloseHandle(process.hThread);
    waitHandlingMessages(process.hProcess, window_);
    CloseHandle(process.hProcess);
}

void Win32ProgramStarter::ShellOpen(const std::string& path) {
    ShellExecuteW(window_, L"open", toWide(path).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

} // namespace varnolt::launcher::win32

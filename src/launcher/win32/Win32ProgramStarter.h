#pragma once
// Starting the outside programs of the medium.
#include <windows.h>

#include "launcher/LauncherSystem.h"

namespace varnolt::launcher::win32 {

class Win32ProgramStarter : public ProgramStarter {
public:
    // `window` keeps handling its messages while a program is waited for.
    explicit Win32ProgramStarter(HWND window) : window_(window) {}

    // A new process: the program named by argument 0 (no search along the path), the arguments
    // quoted as its run-time library expects, no inherited handles, normal priority, the launcher's
    // environment and current folder, its window shown.
    void RunAndWait(const std::vector<std::string>& argv) override;
    void ShellOpen(const std::string& path) override;

private:
    HWND window_;
};

} // namespace varnolt::launcher::win32

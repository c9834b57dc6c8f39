#pragma once
// The native backend of a Windows machine: the registry, files, version and system-information
// queries of the Windows API, ANSI texts throughout (the system's ANSI code page, Windows-1252 on
// the workstations the census is made for).
#include <memory>
#include <string>

#include "platform/Platform.h"

namespace varnolt::platform::win32 {

std::unique_ptr<Platform> CreateWin32Platform();

// The process's command line as the system holds it (GetCommandLineA), program name included.
std::string RawCommandLine();

} // namespace varnolt::platform::win32

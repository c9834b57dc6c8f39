/*
 * Returns the process's command line as the system holds it, or an empty string when the call
 * gives none.
 */
#include "platform/win32/WindowsApi.h"

#include "platform/win32/Win32Platform.h"

namespace varnolt::platform::win32 {

std::string RawCommandLine() {
    const char* line = GetCommandLineA();
    return line != nullptr ? std::string(line) : std::string();
}

} // namespace varnolt::platform::win32

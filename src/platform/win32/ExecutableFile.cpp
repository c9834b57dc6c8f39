/*
 * Returns the full path of the running program's executable and doubles the buffer until the whole
 * path fits.
 */
#include <vector>
#include "platform/win32/WindowsApi.h"

#include "platform/win32/SystemQueries.h"
#include "platform/win32/Win32Error.h"

namespace varnolt::platform::win32 {

std::string readExecutablePath() {
    std::vector<char> path(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) raiseLastOSError("GetModuleFileNameA");
        // A length equal to the buffer size means the path was cut short. With 260 bytes, a result
        // of 260 triggers a retry with 520.
        if (length < path.size()) return std::string(path.data(), length);
        path.resize(path.size() * 2); // cut short: ask again with more room
    }
}

} // namespace varnolt::platform::win32

/*
 * Returns the computer name from GetComputerNameA and raises the last OS error if the call fails.
 */
#include "platform/win32/WindowsApi.h"

#include "platform/win32/SystemQueries.h"
#include "platform/win32/Win32Error.h"

namespace varnolt::platform::win32 {

std::string readComputerName() {
    char name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    // On success the call sets length to the number of characters copied, not counting the
    // terminator.
    DWORD length = sizeof name;
    if (!GetComputerNameA(name, &length)) raiseLastOSError("GetComputerNameA");
    return std::string(name, length);
}

} // namespace varnolt::platform::win32

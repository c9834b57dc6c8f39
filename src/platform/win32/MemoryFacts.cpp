// The memory part of the pack: the physical memory the system reports (GlobalMemoryStatusEx).
#include "platform/win32/WindowsApi.h"

#include "platform/win32/PackFacts.h"
#include "platform/win32/Win32Error.h"

namespace varnolt::platform::win32 {

SystemInfoData::MemoryData readMemoryFacts() {
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status)) raiseLastOSError("GlobalMemoryStatusEx");
    return {status.ullTotalPhys};
}

} // namespace varnolt::platform::win32

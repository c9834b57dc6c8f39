#include "launcher/win32/Win32LauncherSystem.h"

#include <windows.h>

namespace varnolt::launcher::win32 {

bool Win32SystemFamily::IsNtFamily() {
    // The high bit of the version word is set on the Windows 95 family only.
    return (GetVersion() & 0x80000000u) == 0;
}

} // namespace varnolt::launcher::win32

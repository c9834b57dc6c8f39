// The backend of one agent run: a recorded workstation when VARNOLT_PROFILE names a profile folder,
// otherwise the host's own facts.
#include <cstdlib>
#include <string>

#include "platform/Platform.h"
#include "platform/profile/ProfilePlatform.h"
#include "shared/Errors.h"

#if defined(VARNOLT_NATIVE_LINUX)
#include "platform/linux/LinuxPlatform.h"
#elif defined(VARNOLT_NATIVE_WIN32)
#include "platform/win32/Win32Platform.h"
#endif

namespace varnolt::platform {

std::unique_ptr<Platform> CreatePlatform() {
    const char* profileFolder = std::getenv("VARNOLT_PROFILE");
    if (profileFolder != nullptr && *profileFolder != '\0') return profile::ProfilePlatform::Load(profileFolder);
#if defined(VARNOLT_NATIVE_LINUX)
    return linuxbackend::CreateLinuxPlatform();
#elif defined(VARNOLT_NATIVE_WIN32)
    return win32::CreateWin32Platform();
#else
    throw Exception("This build has no native backend for this system; set VARNOLT_PROFILE to a profile folder");
#endif
}

} // namespace varnolt::platform

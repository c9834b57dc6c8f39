#pragma once
// The native backend of a Linux machine: every fact comes from the machine the agent runs on, read
// from files under a root folder (normally "/": /proc, /sys, /etc, /usr/share, /var/lib/dpkg) and
// from a few library calls (getifaddrs, statvfs, CUPS, the password database) behind HostQueries.
// No helper process is ever started. A source that is missing or not readable without root gives
// empty facts ("not reported"); it never fails the census as a whole.
//
// The registry of a Linux machine is empty but for one view: the installed packages appear as
// uninstall registrations (see PackageRegistry.h). Windows paths of workstation files map to host
// paths: drive C: is the root folder, other drive letters hold nothing.
#include <memory>
#include <string>

#include "platform/Platform.h"
#include "platform/linux/HostQueries.h"

namespace varnolt::platform::linuxbackend {

// The backend for the machine whose files lie under `rootFolder` ("/" for this machine; a recorded
// copy of /proc, /sys and /etc in tests), with the live library calls of this machine.
std::unique_ptr<Platform> CreateLinuxPlatform(const std::string& rootFolder = "/");

// As above with the library calls answered by `queries` (tests give recorded answers).
std::unique_ptr<Platform> CreateLinuxPlatform(const std::string& rootFolder, std::unique_ptr<HostQueries> queries);

} // namespace varnolt::platform::linuxbackend

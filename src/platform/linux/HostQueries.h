#pragma once
// The facts of a Linux machine that are not files: they come from library calls of the running
// system. A test replaces them with recorded answers; the native implementation asks the system.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shared/DateTime.h"

namespace varnolt::platform::linuxbackend {

// One address of one network interface, as getifaddrs gives it.
struct InterfaceAddress {
    std::string InterfaceName;
    int Family = 0;      // AF_INET or AF_INET6
    std::string Address; // numeric text ("192.168.0.12", "fe80::1")
};

struct FileSystemSpace {
    std::uint64_t Capacity = 0;  // bytes
    std::uint64_t Available = 0; // bytes an ordinary user may still write
};

class HostQueries {
public:
    virtual ~HostQueries() = default;
    // The IPv4 and IPv6 addresses of every interface; empty when they cannot be listed.
    virtual std::vector<InterfaceAddress> InterfaceAddresses() = 0;
    // Size and free space of the file system mounted at that host path; nullopt when unknown.
    virtual std::optional<FileSystemSpace> SpaceOf(const std::string& hostPath) = 0;
    // The printer names of the local print server reached through the socket at that host path.
    virtual std::vector<std::string> PrinterNames(const std::string& socketPath) = 0;
    // The user who started the process (LOGNAME / USER of its environment, else the password
    // database entry of its real user id); empty when none is known.
    virtual std::string ProcessUserName() = 0;
    // The controlling terminal of the process without "/dev/" ("pts/0", "tty1"); empty when none.
    virtual std::string TerminalName() = 0;
    // Host path of the running executable.
    virtual std::string ExecutablePath() = 0;
    // Local date and time.
    virtual TDateTime Now() = 0;
};

// The answers of the machine the process runs on.
std::unique_ptr<HostQueries> createNativeHostQueries();

} // namespace varnolt::platform::linuxbackend

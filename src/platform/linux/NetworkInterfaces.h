#pragma once
// The network interfaces of /sys/class/net, in interface index order, with their hardware address
// and a readable description: the PCI or USB device's name for a physical adapter, the kind of
// interface for a virtual one ("Bridge docker0", "TUN virtual interface tun0").
#include <string>
#include <vector>

#include "platform/linux/HardwareNames.h"
#include "platform/linux/SystemFiles.h"

namespace varnolt::platform::linuxbackend {

struct NetworkInterface {
    std::string Name;
    unsigned Index = 0;
    bool Loopback = false;
    bool Physical = false;       // backed by a device of a bus (PCI, USB, SDIO, platform)
    std::string HardwareAddress; // raw bytes (empty for loopback and for interfaces without one)
    std::string Description;     // Windows-1252
};

// Without `names`, descriptions are left empty (the interface table needs none).
std::vector<NetworkInterface> readNetworkInterfaces(const SystemFiles& files, HardwareNames* names);

// Bytes as upper-case hexadecimal pairs joined by "-" ("00-0C-29-1A-2B-3C").
std::string formatMacAddress(std::string_view bytes);

} // namespace varnolt::platform::linuxbackend

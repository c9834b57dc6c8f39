#pragma once
// The Network sub-object and the interface table on Linux.
//
// MACAddresses: the hardware addresses of the physical adapters, in interface index order (the
// addresses of virtual interfaces change when they are created again; with no physical adapter the
// census falls back on the interface table, which lists them all). IPAddresses: the IPv4 addresses,
// then the IPv6 addresses, of every interface but the loopback, without the temporary IPv6 privacy
// addresses. TCPIP adapters: one per interface but the loopback, with its IPv4 default gateways,
// and after it one for the IPv6 part of each interface that has IPv6 default gateways (as the IPv6
// stack of the NT family listed its own interfaces). So an interface with an IPv4 and an IPv6
// gateway gives two one-line gateway entries rather than one entry of two lines, which the
// comparison of inventory files would take for a change at every census.
// PhysicalAdapters and VirtualAdapters: their descriptions.
#include <vector>

#include "platform/Platform.h"
#include "platform/SystemInfo.h"
#include "platform/linux/HardwareNames.h"
#include "platform/linux/HostQueries.h"
#include "platform/linux/SystemFiles.h"

namespace varnolt::platform::linuxbackend {

SystemInfoData::NetworkData readNetwork(const SystemFiles& files, HardwareNames& names, HostQueries& queries);

// Every interface in index order; the loopback with an empty address, as Windows lists it.
std::vector<InterfaceRow> readInterfaceTable(const SystemFiles& files);

} // namespace varnolt::platform::linuxbackend

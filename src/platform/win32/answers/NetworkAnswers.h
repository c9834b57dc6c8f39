#pragma once
// What the IP helper answers, and the network facts the backend makes of it. InterfaceTable.cpp
// reads the interface table (GetIfTable) and NetworkAdapters.cpp the adapter list (GetAdaptersInfo)
// into these structures, each field as the call filled it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace varnolt::platform::win32 {

// One row of the interface table: dwPhysAddrLen and the bPhysAddr field (8 bytes).
struct InterfaceRowAnswer {
    std::uint32_t physAddrLength = 0;
    std::string physAddr;
};

// The row's address: as long as the row says, never longer than its field.
InterfaceRow interfaceRowOf(const InterfaceRowAnswer& answer);

// The adapter types (MIB_IF_TYPE_…, IF_TYPE_…) that the backend tells apart: the physical ones.
inline constexpr std::uint32_t kAdapterEthernet = 6;
inline constexpr std::uint32_t kAdapterTokenRing = 9;
inline constexpr std::uint32_t kAdapterFddi = 15;
inline constexpr std::uint32_t kAdapterWireless = 71;

// One adapter of the adapter list, its texts as the fixed-size buffers hold them.
struct AdapterAnswer {
    std::uint32_t type = 0;
    std::uint32_t addressLength = 0;      // AddressLength; 0 for an adapter without a hardware address
    std::string address;                  // the Address field (8 bytes)
    std::string description;              // the Description buffer
    std::vector<std::string> ipAddresses; // IpAddressList: each entry's IpAddress.String buffer
    std::vector<std::string> gateways;    // GatewayList, alike
};

// The network part of the pack, adapters in list order: MAC addresses ("00-0C-29-1A-2B-3C") of the
// adapters that have one, IPv4 addresses without the "0.0.0.0" of an unset entry, each adapter's
// gateways, and the descriptions, physical adapters (Ethernet, token ring, FDDI, wireless) apart from
// virtual ones (PPP, SLIP, loopback, tunnels and the rest).
SystemInfoData::NetworkData networkFactsOf(const std::vector<AdapterAnswer>& adapters);

} // namespace varnolt::platform::win32

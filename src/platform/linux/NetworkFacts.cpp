/*
 * Joins three sources into the Network sub-object: the /sys interface list (with descriptions, in
 * index order), the default gateways keyed by interface name, and the live addresses from the host
 * queries, matched to interfaces by name. The interface table is a second read of the same list
 * without descriptions.
 */
#include "platform/linux/NetworkFacts.h"

#include <algorithm>
#include <sys/socket.h>

#include "platform/linux/NetworkInterfaces.h"
#include "platform/linux/Routes.h"

namespace varnolt::platform::linuxbackend {

namespace {

// False for an empty address and for one whose bytes are all zero, so such a physical adapter
// still gets a description but no MAC entry.
bool hasAddress(const NetworkInterface& nic) {
    return !nic.HardwareAddress.empty() &&
           std::any_of(nic.HardwareAddress.begin(), nic.HardwareAddress.end(), [](char b) { return b != 0; });
}

// Walks the interfaces in index order, so addresses come out grouped by interface. An address that
// is already collected or listed in `skipped` is not added.
void addAddresses(const std::vector<NetworkInterface>& interfaces, const std::vector<InterfaceAddress>& addresses,
                  int family, const std::vector<std::string>& skipped, std::vector<std::string>& out) {
    for (const NetworkInterface& nic : interfaces) {
        if (nic.Loopback) continue;
        for (const InterfaceAddress& address : addresses)
            if (address.Family == family && address.InterfaceName == nic.Name && !address.Address.empty() &&
                std::find(skipped.begin(), skipped.end(), address.Address) == skipped.end() &&
                std::find(out.begin(), out.end(), address.Address) == out.end())
                out.push_back(address.Address);
    }
}

} // namespace

SystemInfoData::NetworkData readNetwork(const SystemFiles& files, HardwareNames& names, HostQueries& queries) {
    SystemInfoData::NetworkData network;
    const auto interfaces = readNetworkInterfaces(files, &names);
    const auto gateways = readDefaultGateways(files);
    for (const NetworkInterface& nic : interfaces) {
        if (nic.Loopback) continue;
        if (nic.Physical && hasAddress(nic)) network.MACAddresses.push_back(formatMacAddress(nic.HardwareAddress));
        (nic.Physical ? network.PhysicalAdapters : network.VirtualAdapters).push_back(nic.Description);
        // Pushed even when there is no IPv4 gateway, so there is one adapter per non-loopback
        // interface, in the same order as the descriptions.
        TAdapter adapter;
        if (const auto found = gateways.Ipv4.find(nic.Name); found != gateways.Ipv4.end())
            adapter.Gateway_IPAddress = found->second;
        network.Adapters.push_back(std::move(adapter));
    }
    // A second pass, so every IPv6 gateway adapter lands after all the IPv4 ones, not right after
    // its own interface.
    for (const NetworkInterface& nic : interfaces)
        if (const auto found = gateways.Ipv6.find(nic.Name); !nic.Loopback && found != gateways.Ipv6.end())
            network.Adapters.push_back(TAdapter{found->second});
    const auto addresses = queries.InterfaceAddresses();
    addAddresses(interfaces, addresses, AF_INET, {}, network.IPAddresses);
    addAddresses(interfaces, addresses, AF_INET6, readTemporaryIpv6Addresses(files), network.IPAddresses);
    return network;
}

std::vector<InterfaceRow> readInterfaceTable(const SystemFiles& files) {
    std::vector<InterfaceRow> rows;
    // Keeps at most the first 8 address bytes. The loopback's address is never read, so its row is
    // empty.
    for (const NetworkInterface& nic : readNetworkInterfaces(files, nullptr))
        rows.push_back({nic.HardwareAddress.substr(0, 8)});
    return rows;
}

} // namespace varnolt::platform::linuxbackend

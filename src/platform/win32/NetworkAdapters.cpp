// The network part of the pack from the IP helper's adapter list (GetAdaptersInfo): IPv4 addresses,
// the gateways of each adapter, and the adapters' descriptions, physical (Ethernet, token ring,
// FDDI, wireless) apart from virtual ones (PPP, SLIP, loopback, tunnels and the rest).
#include <cstdio>
#include <vector>
#include "platform/win32/WindowsApi.h"
#include <iphlpapi.h>

#include "platform/win32/PackFacts.h"
#include "platform/win32/Win32Error.h"
#include "platform/win32/Win32Text.h"

namespace varnolt::platform::win32 {

namespace {

std::vector<char> adaptersInfoBuffer() {
    ULONG size = 0;
    DWORD result = GetAdaptersInfo(nullptr, &size);
    if (result == ERROR_NO_DATA) return {};
    std::vector<char> buffer;
    while (result == ERROR_BUFFER_OVERFLOW) {
        buffer.assign(size, '\0');
        result = GetAdaptersInfo(reinterpret_cast<IP_ADAPTER_INFO*>(buffer.data()), &size);
    }
    if (result == ERROR_NO_DATA) return {};
    if (result != ERROR_SUCCESS) raiseOSError("GetAdaptersInfo", result);
    return buffer;
}

std::string macAddressText(const IP_ADAPTER_INFO& adapter) {
    std::string text;
    const UINT length = adapter.AddressLength < MAX_ADAPTER_ADDRESS_LENGTH ? adapter.AddressLength
                                                                           : MAX_ADAPTER_ADDRESS_LENGTH;
    for (UINT i = 0; i < length; ++i) {
        char pair[4];
        std::snprintf(pair, sizeof pair, "%02X", adapter.Address[i]);
        if (!text.empty()) text += '-';
        text += pair;
    }
    return text;
}

// The addresses of a list, without the "0.0.0.0" of an unset entry.
std::vector<std::string> addressesOf(const IP_ADDR_STRING* entry) {
    std::vector<std::string> addresses;
    for (; entry != nullptr; entry = entry->Next) {
        const std::string address = bufferText(entry->IpAddress.String, sizeof entry->IpAddress.String);
        if (!address.empty() && address != "0.0.0.0") addresses.push_back(address);
    }
    return addresses;
}

bool isPhysicalAdapter(UINT type) {
    return type == MIB_IF_TYPE_ETHERNET || type == MIB_IF_TYPE_TOKENRING || type == MIB_IF_TYPE_FDDI ||
           type == IF_TYPE_IEEE80211;
}

} // namespace

SystemInfoData::NetworkData readNetworkAdapters() {
    SystemInfoData::NetworkData network;
    const std::vector<char> buffer = adaptersInfoBuffer();
    if (buffer.empty()) return network;
    for (auto adapter = reinterpret_cast<const IP_ADAPTER_INFO*>(buffer.data()); adapter != nullptr;
         adapter = adapter->Next) {
        if (adapter->AddressLength != 0) network.MACAddresses.push_back(macAddressText(*adapter));
        for (const auto& address : addressesOf(&adapter->IpAddressList)) network.IPAddresses.push_back(address);
        network.Adapters.push_back(TAdapter{addressesOf(&adapter->GatewayList)});
        const std::string description = bufferText(adapter->Description, sizeof adapter->Description);
        (isPhysicalAdapter(adapter->Type) ? network.PhysicalAdapters : network.VirtualAdapters).push_back(description);
    }
    return network;
}

} // namespace varnolt::platform::win32

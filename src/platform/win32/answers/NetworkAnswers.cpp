#include "platform/win32/answers/NetworkAnswers.h"

#include <algorithm>
#include <cstdio>

#include "platform/win32/answers/BufferText.h"

namespace varnolt::platform::win32 {

namespace {

// The first `length` bytes of a fixed-size field, never past its end.
std::string fieldBytes(const std::string& field, std::uint32_t length) {
    return field.substr(0, std::min<std::size_t>(length, field.size()));
}

std::string macAddressText(const AdapterAnswer& adapter) {
    std::string text;
    for (const char byte : fieldBytes(adapter.address, adapter.addressLength)) {
        char pair[4];
        std::snprintf(pair, sizeof pair, "%02X", static_cast<unsigned char>(byte));
        if (!text.empty()) text += '-';
        text += pair;
    }
    return text;
}

std::vector<std::string> addressesOf(const std::vector<std::string>& entries) {
    std::vector<std::string> addresses;
    for (const std::string& entry : entries) {
        std::string address = bufferText(entry);
        if (!address.empty() && address != "0.0.0.0") addresses.push_back(std::move(address));
    }
    return addresses;
}

bool isPhysicalAdapter(std::uint32_t type) {
    return type == kAdapterEthernet || type == kAdapterTokenRing || type == kAdapterFddi || type == kAdapterWireless;
}

} // namespace

InterfaceRow interfaceRowOf(const InterfaceRowAnswer& answer) {
    return {fieldBytes(answer.physAddr, answer.physAddrLength)};
}

SystemInfoData::NetworkData networkFactsOf(const std::vector<AdapterAnswer>& adapters) {
    SystemInfoData::NetworkData network;
    for (const AdapterAnswer& adapter : adapters) {
        if (adapter.addressLength != 0) network.MACAddresses.push_back(macAddressText(adapter));
        for (auto& address : addressesOf(adapter.ipAddresses)) network.IPAddresses.push_back(std::move(address));
        network.Adapters.push_back(TAdapter{addressesOf(adapter.gateways)});
        std::string description = bufferText(adapter.description);
        (isPhysicalAdapter(adapter.type) ? network.PhysicalAdapters : network.VirtualAdapters)
            .push_back(std::move(description));
    }
    return network;
}

} // namespace varnolt::platform::win32

// The network part of the pack from the IP helper's adapter list (GetAdaptersInfo): each adapter's
// fields are copied into an AdapterAnswer and interpreted in answers/NetworkAnswers.cpp.
#include <vector>
#include "platform/win32/WindowsApi.h"
#include <iphlpapi.h>

#include "platform/win32/PackFacts.h"
#include "platform/win32/Win32Error.h"
#include "platform/win32/answers/NetworkAnswers.h"

namespace varnolt::platform::win32 {

namespace {

// The answers code uses its own constants, so these checks tie them to the system's type codes at
// compile time.
static_assert(kAdapterEthernet == MIB_IF_TYPE_ETHERNET && kAdapterTokenRing == MIB_IF_TYPE_TOKENRING &&
              kAdapterFddi == MIB_IF_TYPE_FDDI && kAdapterWireless == IF_TYPE_IEEE80211);

// Returns the raw adapter list, or an empty buffer when the system reports no adapters. Other
// failures raise an OS error.
std::vector<char> adaptersInfoBuffer() {
    ULONG size = 0;
    DWORD result = GetAdaptersInfo(nullptr, &size);
    if (result == ERROR_NO_DATA) return {};
    std::vector<char> buffer;
    // The list can grow between calls, so reads repeat with the newly reported size until one
    // fits.
    while (result == ERROR_BUFFER_OVERFLOW) {
        buffer.assign(size, '\0');
        result = GetAdaptersInfo(reinterpret_cast<IP_ADAPTER_INFO*>(buffer.data()), &size);
    }
    // No data after sizing also means no adapters, not an error.
    if (result == ERROR_NO_DATA) return {};
    if (result != ERROR_SUCCESS) raiseOSError("GetAdaptersInfo", result);
    return buffer;
}

// The texts of an address list, each entry's whole buffer.
std::vector<std::string> addressBuffersOf(const IP_ADDR_STRING* entry) {
    std::vector<std::string> buffers;
    // Follows the Next links, and the first entry is embedded in the adapter record. The full
    // fixed buffer is kept, including any bytes after the terminator.
    for (; entry != nullptr; entry = entry->Next)
        buffers.push_back(std::string(entry->IpAddress.String, sizeof entry->IpAddress.String));
    return buffers;
}

AdapterAnswer answerOf(const IP_ADAPTER_INFO& adapter) {
    // Brace initialization is positional, so this order has to match the member order of
    // AdapterAnswer.
    return {adapter.Type,
            adapter.AddressLength,
            std::string(reinterpret_cast<const char*>(adapter.Address), sizeof adapter.Address),
            std::string(adapter.Description, sizeof adapter.Description),
            addressBuffersOf(&adapter.IpAddressList),
            addressBuffersOf(&adapter.GatewayList)};
}

} // namespace

SystemInfoData::NetworkData readNetworkAdapters() {
    std::vector<AdapterAnswer> adapters;
    const std::vector<char> buffer = adaptersInfoBuffer();
    // Adapters are linked by Next pointers inside this buffer, so it must stay alive while the
    // loop runs. An empty buffer still reaches networkFactsOf as an empty list.
    if (!buffer.empty())
        for (auto adapter = reinterpret_cast<const IP_ADAPTER_INFO*>(buffer.data()); adapter != nullptr;
             adapter = adapter->Next)
            adapters.push_back(answerOf(*adapter));
    return networkFactsOf(adapters);
}

} // namespace varnolt::platform::win32

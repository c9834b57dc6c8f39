// Identity and network probes: workstation name, network user, interface MAC addresses, printers
// and shares.
#include "agent/facts/netint.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "shared/Cp1252.h"

namespace varnolt::agent {
namespace {

constexpr std::size_t kComputerNameLimit = 15;   // a 16-character buffer with its NUL
constexpr std::size_t kPhysicalAddressBytes = 8; // the address field of an interface row

std::string upToFirstNul(const std::string& text) { return text.substr(0, text.find('\0')); }

// "00-0C-29-1A-2B-3C": each byte as two upper-case hexadecimal digits, joined by "-".
std::string formatMacAddress(const std::string& rawAddress) {
    const std::size_t length = std::min(rawAddress.size(), kPhysicalAddressBytes);
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned char>(rawAddress[i]));
        if (i > 0) text += '-';
        text += digits;
    }
    return text;
}

ShareLists localShares(platform::Platform& platform) {
    ShareLists shares;
    for (const platform::ShareEntry& share : platform.Shares()) {
        shares.Names.push_back(trimText(share.Name));
        shares.Paths.push_back(trimText(share.Path));
    }
    return shares;
}

// The network neighbourhood's resources of this computer.
ShareLists neighbourhoodShares(CensusContext& ctx) {
    ShareLists shares;
    const std::string& computerName = ctx.Run.WorkstationName;
    for (const platform::NetworkResource& resource : ctx.Platform.NetworkResources()) {
        const std::string remoteUpper = ansiUpperCase(resource.RemoteName);
        if (computerName.empty() || remoteUpper.find(computerName) == std::string::npos) continue;
        shares.Names.push_back(trimText(resource.LocalName.empty() ? remoteUpper : resource.LocalName));
        shares.Paths.push_back(trimText(resource.RemoteName));
    }
    return shares;
}

} // namespace

std::string ReadWorkstationName(platform::Platform& platform) {
    return upToFirstNul(platform.ComputerName()).substr(0, kComputerNameLimit);
}

std::string ReadNetworkUserName(platform::Platform& platform) {
    try {
        const std::optional<std::string> user = platform.NetworkUserName();
        return user ? upToFirstNul(*user) : std::string();
    } catch (...) {
        // The provider's user is a fallback: when it cannot be asked there is simply no name.
        return std::string();
    }
}

void ListInterfaceMacAddresses(platform::Platform& platform, TextList& list) {
    list.clear();
    try {
        for (const platform::InterfaceRow& row : platform.InterfaceTable()) {
            // The loopback interface has no physical address.
            if (!row.PhysAddr.empty()) list.push_back(formatMacAddress(row.PhysAddr));
        }
    } catch (...) {
        list.clear();
    }
}

TextList ListPrinters(platform::Platform& platform) {
    TextList printers;
    for (const std::string& name : platform.Printers()) printers.push_back(trimText(name));
    return printers;
}

ShareLists ListShares(CensusContext& ctx) {
    return ctx.IsNtFamily() ? localShares(ctx.Platform) : neighbourhoodShares(ctx);
}

} // namespace varnolt::agent

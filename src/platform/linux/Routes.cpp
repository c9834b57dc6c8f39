/*
 * Reads the kernel's IPv4 and IPv6 route tables from /proc to find each interface's default
 * gateways, and the IPv6 address list to find temporary addresses. Each table is split into lines
 * and blank-separated fields, and the fields are parsed as hexadecimal. Results go into
 * per-interface lists in table order, without repeats.
 */
#include "platform/linux/Routes.h"

#include <algorithm>
#include <arpa/inet.h>

#include "platform/linux/TextFields.h"

namespace varnolt::platform::linuxbackend {

namespace {

// Route flag bits meaning the route is up and goes through a gateway; a default gateway needs
// both.
constexpr std::uint64_t kRouteUp = 0x1, kRouteGateway = 0x2;
constexpr std::uint64_t kTemporaryAddress = 0x01; // IFA_F_TEMPORARY

// 32 hexadecimal digits -> numeric IPv6 text; empty when malformed.
std::string ipv6Text(std::string_view hex) {
    // Each of the 16 address bytes is two hexadecimal digits, in network order.
    if (hex.size() != 32) return {};
    unsigned char bytes[16];
    for (std::size_t i = 0; i < 16; ++i) {
        const auto value = parseHex(hex.substr(i * 2, 2));
        if (!value) return {};
        bytes[i] = static_cast<unsigned char>(*value);
    }
    char text[INET6_ADDRSTRLEN];
    // inet_ntop yields the compressed form, so runs of zero groups collapse into "::".
    return inet_ntop(AF_INET6, bytes, text, sizeof text) ? std::string(text) : std::string();
}

void addOnce(std::vector<std::string>& list, std::string value) {
    // Empty values, such as a malformed address, are never added.
    if (!value.empty() && std::find(list.begin(), list.end(), value) == list.end()) list.push_back(std::move(value));
}

// "Iface Destination Gateway Flags RefCnt Use Metric Mask ...", addresses in the kernel's byte order.
void readIpv4(const SystemFiles& files, GatewaysByInterface& gateways) {
    const auto table = files.read("/proc/net/route", 4u << 20);
    if (!table) return;
    const auto lines = textLines(*table);
    // Starts at 1 to skip the column header line.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const auto f = blankFields(lines[i]);
        if (f.size() < 8) continue;
        const auto destination = parseHex(f[1]), gateway = parseHex(f[2]), flags = parseHex(f[3]), mask = parseHex(f[7]);
        // The gateway must be exactly 8 digits so that the byte split below covers a whole
        // address.
        if (!destination || !gateway || !flags || !mask || f[2].size() != 8) continue;
        // Only a default route qualifies: destination and mask must both be 0.0.0.0.
        if (*destination != 0 || *mask != 0 || (*flags & (kRouteUp | kRouteGateway)) != (kRouteUp | kRouteGateway)) continue;
        const std::uint64_t g = *gateway;
        // The text holds the address low byte first, so "0102A8C0" gives 192.168.2.1.
        addOnce(gateways[std::string(f[0])], std::to_string(g & 0xFF) + "." + std::to_string((g >> 8) & 0xFF) + "." +
                                                  std::to_string((g >> 16) & 0xFF) + "." + std::to_string((g >> 24) & 0xFF));
    }
}

// "dest plen src splen nexthop metric refcnt use flags iface"
void readIpv6(const SystemFiles& files, GatewaysByInterface& gateways) {
    const auto table = files.read("/proc/net/ipv6_route", 4u << 20);
    if (!table) return;
    for (std::string_view line : textLines(*table)) {
        const auto f = blankFields(line);
        if (f.size() < 10) continue;
        const auto prefix = parseHex(f[1]), flags = parseHex(f[8]);
        // A default route has an all-zero destination and a prefix length of 0; this table has no
        // header line to skip.
        if (!prefix || !flags || *prefix != 0 || f[0] != std::string(32, '0')) continue;
        // A route whose next hop is all zeros has no gateway and is skipped.
        if ((*flags & (kRouteUp | kRouteGateway)) != (kRouteUp | kRouteGateway) || f[4] == std::string(32, '0')) continue;
        if (std::string gateway = ipv6Text(f[4]); !gateway.empty()) addOnce(gateways[std::string(f[9])], std::move(gateway));
    }
}

} // namespace

DefaultGateways readDefaultGateways(const SystemFiles& files) {
    DefaultGateways gateways;
    readIpv4(files, gateways.Ipv4);
    readIpv6(files, gateways.Ipv6);
    return gateways;
}

// "address index prefix scope flags name"
std::vector<std::string> readTemporaryIpv6Addresses(const SystemFiles& files) {
    std::vector<std::string> temporary;
    const auto table = files.read("/proc/net/if_inet6", 4u << 20);
    if (!table) return temporary;
    for (std::string_view line : textLines(*table)) {
        const auto f = blankFields(line);
        if (f.size() < 6) continue;
        const auto flags = parseHex(f[4]);
        // The flags are hexadecimal, and bit 0x01 marks a temporary address; a malformed address
        // gives empty text and is dropped.
        if (flags && (*flags & kTemporaryAddress)) addOnce(temporary, ipv6Text(f[0]));
    }
    return temporary;
}

} // namespace varnolt::platform::linuxbackend

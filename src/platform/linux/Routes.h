#pragma once
// Default gateways per interface from the kernel's routing tables (/proc/net/route for IPv4,
// /proc/net/ipv6_route for IPv6).
#include <map>
#include <string>
#include <vector>

#include "platform/linux/SystemFiles.h"

namespace varnolt::platform::linuxbackend {

// Interface name -> its default gateways in table order, without repeats.
using GatewaysByInterface = std::map<std::string, std::vector<std::string>>;
struct DefaultGateways {
    GatewaysByInterface Ipv4, Ipv6;
};
DefaultGateways readDefaultGateways(const SystemFiles& files);

// IPv6 addresses of /proc/net/if_inet6 that the kernel marks temporary (privacy addresses, which
// change every day), as numeric texts.
std::vector<std::string> readTemporaryIpv6Addresses(const SystemFiles& files);

} // namespace varnolt::platform::linuxbackend

// MAC and IP addresses, gateways, adapters and the interface table.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include "LinuxTestSupport.h"
#include "platform/linux/NetworkFacts.h"
#include "platform/linux/NetworkInterfaces.h"
#include "platform/linux/Routes.h"

namespace varnolt::platform::linuxbackend {
namespace {

using test::FakeHostQueries;
using test::ScratchRoot;

FakeHostQueries desktopAddresses() {
    FakeHostQueries queries;
    // The list holds loopback, link-local and temporary IPv6 addresses, and one address on gone0,
    // which has no sysfs entry.
    queries.Addresses = {
        {"lo", AF_INET, "127.0.0.1"},
        {"enp2s0", AF_INET, "192.168.10.27"},
        {"wlp0s20f3", AF_INET, "192.168.10.31"},
        {"docker0", AF_INET, "172.17.0.1"},
        {"lo", AF_INET6, "::1"},
        {"enp2s0", AF_INET6, "fd00:1234:5678:0:1c2d:3e4f:5a6b:7c8d"},
        {"enp2s0", AF_INET6, "fd00:1234:5678:0:84f1:a2b3:c4d5:e6f7"}, // temporary
        {"enp2s0", AF_INET6, "fe80::a6bb:6dff:fe12:3456"},
        {"gone0", AF_INET, "10.9.9.9"}, // an interface that left meanwhile
    };
    return queries;
}

TEST(NetworkTest, TheRecordedDesktop) {
    SystemFiles files(test::fixtureRoot("desktop"));
    HardwareNames names(files);
    FakeHostQueries queries = desktopAddresses();
    const auto network = readNetwork(files, names, queries);

    // Only physical interfaces give MAC addresses, written as uppercase hex pairs joined by
    // dashes.
    EXPECT_EQ(network.MACAddresses, (std::vector<std::string>{"A4-BB-6D-12-34-56", "F4-A4-75-0C-DE-9F"}));
    // The result leaves out the loopback addresses, the second global IPv6 address of enp2s0 and
    // gone0's address. The link-local address is kept.
    EXPECT_EQ(network.IPAddresses,
              (std::vector<std::string>{"192.168.10.27", "192.168.10.31", "172.17.0.1",
                                        "fd00:1234:5678:0:1c2d:3e4f:5a6b:7c8d", "fe80::a6bb:6dff:fe12:3456"}));
    // Physical adapters are named through the PCI database.
    EXPECT_EQ(network.PhysicalAdapters,
              (std::vector<std::string>{"Realtek Semiconductor Co., Ltd. RTL8111/8168/8411 PCI Express Gigabit Ethernet Controller",
                                        "Intel Corporation Wi-Fi 6 AX201"}));
    EXPECT_EQ(network.VirtualAdapters, (std::vector<std::string>{"Bridge docker0", "TUN virtual interface tun0",
                                                                 "Virtual Ethernet veth3c1a2b9"}));
    // One TCP/IP adapter per interface but the loopback, in index order, then the IPv6 parts.
    ASSERT_EQ(network.Adapters.size(), 6u);
    // Gateway_IPAddress holds the default routes whose interface matches the adapter.
    EXPECT_EQ(network.Adapters[0].Gateway_IPAddress, std::vector<std::string>{"192.168.10.1"});
    EXPECT_EQ(network.Adapters[1].Gateway_IPAddress, std::vector<std::string>{"192.168.10.1"});
    EXPECT_TRUE(network.Adapters[3].Gateway_IPAddress.empty()); // tun0's route has no gateway
    // The last adapter carries the IPv6 default gateway.
    EXPECT_EQ(network.Adapters[5].Gateway_IPAddress, std::vector<std::string>{"fe80::242:62ff:fe8a:b01"});
}

TEST(NetworkTest, TheInterfaceTableListsEveryInterfaceTheLoopbackWithoutAddress) {
    SystemFiles files(test::fixtureRoot("desktop"));
    const auto rows = readInterfaceTable(files);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0].PhysAddr, "");                   // lo
    // PhysAddr holds the six raw bytes, not text.
    EXPECT_EQ(rows[1].PhysAddr, "\xA4\xBB\x6D\x12\x34\x56");
    EXPECT_EQ(rows[3].PhysAddr.size(), 6u);            // docker0: the fallback lists virtual ones too
    EXPECT_EQ(rows[4].PhysAddr, "");                   // tun0 has none
}

TEST(NetworkTest, MacAddressFormat) {
    // Each byte becomes two uppercase hex digits, joined by dashes; an empty input stays empty.
    EXPECT_EQ(formatMacAddress(std::string("\x00\x0C\x29\x1A\x2B\x3C", 6)), "00-0C-29-1A-2B-3C");
    EXPECT_EQ(formatMacAddress(""), "");
}

TEST(NetworkTest, MalformedTablesAndMissingFilesGiveNothing) {
    ScratchRoot root;
    // eth0's index is not a number, so that interface is left out; only eth1 gives an adapter.
    root.write("/sys/class/net/eth0/ifindex", "two\n"); // unreadable index: left out
    root.write("/sys/class/net/eth1/ifindex", "3\n");
    root.write("/sys/class/net/eth1/address", "00:zz:00:00:00:01\n");
    root.link("/sys/class/net/eth1/device", "../../../nowhere");
    // The header row is skipped, and a row needs eight fields and a hex gateway. The flags 0003
    // are RTF_UP plus RTF_GATEWAY, while 0001 is only up, so that route is no gateway.
    root.write("/proc/net/route", "Iface\tDestination\tGateway\tFlags\tRefCnt\tUse\tMetric\tMask\n"
                                  "eth1\t00000000\t0101A8C0\t0003\t0\t0\t0\n"        // too few fields
                                  "eth1\t00000000\tXYZ\t0003\t0\t0\t0\t00000000\n"  // bad gateway
                                  "eth1\t00000000\t0201A8C0\t0001\t0\t0\t0\t00000000\n"); // not a gateway route
    // The fifth field, the next hop, is too short to be an address, so no IPv6 gateway comes from
    // this row.
    root.write("/proc/net/ipv6_route", "00000000000000000000000000000000 00 00000000000000000000000000000000 00 fe80 0 0 0 3 eth1\n");
    SystemFiles files(root.path());
    HardwareNames names(files);
    FakeHostQueries queries;
    const auto network = readNetwork(files, names, queries);
    EXPECT_TRUE(network.MACAddresses.empty()); // eth1's device link leads nowhere: virtual, bad address anyway
    ASSERT_EQ(network.Adapters.size(), 1u);
    EXPECT_TRUE(network.Adapters[0].Gateway_IPAddress.empty());
    // A root that does not exist gives empty gateway lists rather than an error.
    const auto none = readDefaultGateways(SystemFiles("/nonexistent-root"));
    EXPECT_TRUE(none.Ipv4.empty() && none.Ipv6.empty());
}

} // namespace
} // namespace varnolt::platform::linuxbackend

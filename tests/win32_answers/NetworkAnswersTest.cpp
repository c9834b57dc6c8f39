// Interface table and adapter list answers: addresses cut to their stated length, adapters without a
// hardware address, unset IP entries, descriptions that fill their buffer, physical and virtual types.
#include <gtest/gtest.h>

#include "platform/win32/answers/NetworkAnswers.h"

namespace varnolt::platform::win32 {
namespace {

using namespace std::string_literals;

// A fixed-size field as the IP helper fills it: the bytes, then NULs to its size.
std::string field(const std::string& bytes, std::size_t size) { return bytes + std::string(size - bytes.size(), '\0'); }
// The helpers below pad to the buffer sizes the adapter answers use: 8 bytes for a hardware
// address, 16 for an IP text and 132 for a description.
std::string addressField(const std::string& bytes) { return field(bytes, 8); }
std::string ipBuffer(const std::string& text) { return field(text, 16); }
std::string descriptionBuffer(const std::string& text) { return field(text, 132); }

// The address keeps min(length, 8) bytes of the field. Length 6 keeps six bytes, 0 gives an empty
// address, and 2 keeps "\xAB\x00" with its NUL, so nothing is cut at a NUL. Length 20 is clamped
// to the 8 bytes the field has.
TEST(InterfaceRowAnswer, KeepsTheStatedLengthWithinTheField) {
    struct Case {
        std::uint32_t length;
        std::string field;
        std::string address;
    };
    const Case cases[] = {
        {6, addressField("\x00\x0C\x29\x1A\x2B\x3C"s), "\x00\x0C\x29\x1A\x2B\x3C"s},
        {0, addressField(""), ""},                                       // loopback
        {2, addressField("\xAB\x00"s), "\xAB\x00"s},                     // a short address keeps its NUL byte
        {20, addressField("\x01\x02\x03\x04\x05\x06\x07\x08"s), "\x01\x02\x03\x04\x05\x06\x07\x08"s}, // longer than the field
    };
    for (const Case& c : cases) EXPECT_EQ(interfaceRowOf({c.length, c.field}).PhysAddr, c.address) << c.length;
}

// The base adapter, in the order of its fields: type, address length, address field, description,
// IP list and gateway list. Later tests copy it and change one part.
AdapterAnswer ethernet() {
    return {kAdapterEthernet, 6, addressField("\x00\x0C\x29\x1A\x2B\x3C"s), descriptionBuffer("Intel(R) PRO/1000"),
            {ipBuffer("192.168.0.12"), ipBuffer("10.0.0.5")}, {ipBuffer("192.168.0.1")}};
}

// The MAC comes out as upper-case hex pairs joined by '-'. Each IP and gateway text stops at its
// first NUL.
TEST(AdapterAnswer, AnEthernetAdapterGivesItsMacAddressesAndGateways) {
    const auto network = networkFactsOf({ethernet()});
    EXPECT_EQ(network.MACAddresses, (std::vector<std::string>{"00-0C-29-1A-2B-3C"}));
    EXPECT_EQ(network.IPAddresses, (std::vector<std::string>{"192.168.0.12", "10.0.0.5"}));
    ASSERT_EQ(network.Adapters.size(), 1u);
    EXPECT_EQ(network.Adapters[0].Gateway_IPAddress, (std::vector<std::string>{"192.168.0.1"}));
    EXPECT_EQ(network.PhysicalAdapters, (std::vector<std::string>{"Intel(R) PRO/1000"}));
    EXPECT_TRUE(network.VirtualAdapters.empty());
}

TEST(AdapterAnswer, OddAdaptersOfRealMachines) {
    AdapterAnswer dialUp{23 /* PPP */, 0, addressField(""), descriptionBuffer("WAN (PPP/SLIP) Interface"),
                         {ipBuffer("0.0.0.0")}, {ipBuffer("0.0.0.0")}};
    AdapterAnswer wireless{kAdapterWireless, 6, addressField("\xA4\x5E\x60\x01\x02\x03"s),
                           std::string(132, 'W') /* fills its buffer, no NUL */, {ipBuffer("")}, {}};
    AdapterAnswer longAddress{kAdapterTokenRing, 12, addressField("\x01\x02\x03\x04\x05\x06\x07\x08"s),
                              descriptionBuffer("Token ring"), {}, {}};
    const auto network = networkFactsOf({dialUp, wireless, longAddress, ethernet()});
    EXPECT_EQ(network.MACAddresses, (std::vector<std::string>{"A4-5E-60-01-02-03", "01-02-03-04-05-06-07-08",
                                                              "00-0C-29-1A-2B-3C"}));
    EXPECT_EQ(network.IPAddresses, (std::vector<std::string>{"192.168.0.12", "10.0.0.5"}));
    ASSERT_EQ(network.Adapters.size(), 4u); // one TCP/IP entry per adapter, even without gateways
    EXPECT_TRUE(network.Adapters[0].Gateway_IPAddress.empty());
    EXPECT_EQ(network.PhysicalAdapters,
              (std::vector<std::string>{std::string(132, 'W'), "Token ring", "Intel(R) PRO/1000"}));
    EXPECT_EQ(network.VirtualAdapters, (std::vector<std::string>{"WAN (PPP/SLIP) Interface"}));
}

// Only the type changes from the Ethernet baseline, so the type alone decides the list, and
// exactly one of the two lists holds the adapter.
TEST(AdapterAnswer, PhysicalTypesAreEthernetTokenRingFddiAndWireless) {
    const std::pair<std::uint32_t, bool> cases[] = {{kAdapterEthernet, true}, {kAdapterTokenRing, true},
                                                    {kAdapterFddi, true},     {kAdapterWireless, true},
                                                    {1 /* other */, false},   {23 /* PPP */, false},
                                                    {24 /* loopback */, false}, {28 /* SLIP */, false},
                                                    {131 /* tunnel */, false}};
    for (const auto& [type, physical] : cases) {
        AdapterAnswer adapter = ethernet();
        adapter.type = type;
        const auto network = networkFactsOf({adapter});
        EXPECT_EQ(network.PhysicalAdapters.size(), physical ? 1u : 0u) << type;
        EXPECT_EQ(network.VirtualAdapters.size(), physical ? 0u : 1u) << type;
    }
}

// An empty adapter list must give empty facts, not fail.
TEST(AdapterAnswer, NoAdapterGivesEmptyFacts) {
    const auto network = networkFactsOf({});
    EXPECT_TRUE(network.MACAddresses.empty());
    EXPECT_TRUE(network.Adapters.empty());
}

} // namespace
} // namespace varnolt::platform::win32

// The EDID reader: a monitor's maker, product and name from its 128-byte base block.
#include <gtest/gtest.h>

#include <string>

#include "platform/parsers/Edid.h"

namespace varnolt::platform {
namespace {

std::string edidBlock(const char* name) {
    std::string block(128, '\0');
    const unsigned char header[] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0};
    for (int i = 0; i < 8; ++i) block[i] = char(header[i]);
    block[8] = 0x4C, block[9] = 0x2D;   // "SAM"
    block[10] = 0x34, block[11] = 0x12; // product 0x1234
    block[54] = 0x02, block[55] = 0x3A; // a detailed timing first
    std::string descriptor = std::string("\0\0\0\xFC\0", 5) + name;
    descriptor.resize(18, ' ');
    block.replace(72, 18, descriptor);
    return block;
}

TEST(EdidTest, ReadsTheMonitorNameAndMaker) {
    const auto identity = ParseEdid(edidBlock("SyncMaster\n"));
    ASSERT_TRUE(identity);
    EXPECT_EQ(identity->MakerId, "SAM");
    EXPECT_EQ(identity->ProductCode, 0x1234);
    EXPECT_EQ(identity->MonitorName, "SyncMaster");
    EXPECT_EQ(identity->SerialText, "");
}

TEST(EdidTest, BoundedAndStrict) {
    EXPECT_FALSE(ParseEdid(""));
    EXPECT_FALSE(ParseEdid(edidBlock("X").substr(0, 127)));          // cut short
    std::string wrongHeader = edidBlock("X");
    wrongHeader[7] = 1;
    EXPECT_FALSE(ParseEdid(wrongHeader));
    // 13 characters without a line feed, control bytes and high bytes dropped.
    const auto full = ParseEdid(edidBlock("ABCDEFGHIJKLM"));
    ASSERT_TRUE(full);
    EXPECT_EQ(full->MonitorName, "ABCDEFGHIJKLM");
    EXPECT_EQ(ParseEdid(edidBlock("A\x01" "B\xC3\xA9" "C\n"))->MonitorName, "ABC");
    EXPECT_EQ(ParseEdid(edidBlock("   \n"))->MonitorName, "");
    std::string badMaker = edidBlock("X");
    badMaker[8] = 0, badMaker[9] = 0;
    EXPECT_EQ(ParseEdid(badMaker)->MakerId, "");
    // Extension blocks after the base block are not read.
    EXPECT_EQ(ParseEdid(edidBlock("Base\n") + std::string(128, '\xFC'))->MonitorName, "Base");
}

} // namespace
} // namespace varnolt::platform

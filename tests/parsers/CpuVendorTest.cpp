// The processor maker's name of the pack, one table for every backend.
#include <gtest/gtest.h>

#include "platform/parsers/CpuVendor.h"

namespace varnolt::platform {
namespace {

TEST(CpuVendor, TheVendorIdentificationGivesTheMakersShortNameOnEveryBackend) {
    const std::pair<const char*, const char*> cases[] = {
        {"GenuineIntel", "Intel"},
        {"AuthenticAMD", "AMD"},
        {"CentaurHauls", "VIA"},
        {"  Shanghai  ", "Zhaoxin"}, // as the processor pads it
        {"Shanghai", "Zhaoxin"},     // as a text file trims it
        {"Geode by NSC", "NSC"},
        {"SiS SiS SiS ", "SiS"},
        {"SiS SiS SiS", "SiS"},
        {"HygonGenuine", "Hygon"},
        // An identification that the table does not know is reported as it is, without padding.
        {"NewVendorXYZ", "NewVendorXYZ"},
        {" Padded Id  ", "Padded Id"},
        {"", ""},
    };
    for (const auto& [id, name] : cases) EXPECT_EQ(CpuVendorName(id), name) << '"' << id << '"';
}

TEST(CpuVendor, ArmImplementerCodesNameTheirMakers) {
    EXPECT_EQ(ArmImplementerName(0x41), "ARM");
    EXPECT_EQ(ArmImplementerName(0x51), "Qualcomm");
    EXPECT_EQ(ArmImplementerName(0xc0), "Ampere");
    EXPECT_EQ(ArmImplementerName(0x99), "");
}

} // namespace
} // namespace varnolt::platform

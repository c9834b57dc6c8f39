// The antivirus products of the security center in the software list.
#include <gmock/gmock.h>

#include "SoftwareFixture.h"
#include "agent/software/SoftwareSources.h"

namespace varnolt::agent {
namespace {

using ::testing::ElementsAre;
using varnolt::testing::kOsLine;

class SecurityCenter : public varnolt::testing::SoftwareFixture {};

struct StateCase {
    std::uint32_t productState;
    const char* line;
};

// In these cases, only the lowest byte decides whether definitions are out of date, and only the
// next byte decides whether scanning is enabled. The name is trimmed before the line is built.
TEST(SecurityCenterLine, TellsDefinitionsAndScanningFromTheProductState) {
    const std::vector<StateCase> cases = {
        {0x061100, "Defender : definitions up to date, enabled"},   // 397568: on, up to date
        {0x061110, "Defender : definitions out of date, enabled"},  // 397584
        {0x060100, "Defender : definitions up to date, disabled"},  // 393472: off
        {0x060110, "Defender : definitions out of date, disabled"}, // 393488
        {0x041000, "Defender : definitions up to date, enabled"},   // another provider, same states
        {0x062100, "Defender : definitions up to date, disabled"},  // snoozed is not on
        {0x000000, "Defender : definitions up to date, disabled"},
    };
    // The state is printed in hex on failure, so it can be matched against the cases.
    for (const StateCase& c : cases)
        EXPECT_EQ(SecurityCenterLine({"  Defender ", c.productState}), c.line) << std::hex << c.productState;
}

TEST_F(SecurityCenter, EachProductIsALineRepeatsIncluded) {
    // 266256 is 0x041010: enabled, like the 0x041000 case, but with the out-of-date byte set.
    // Repeated products each give their own line.
    platform.SecurityCenterValue = std::vector<platform::AntiVirusProduct>{
        {"Windows Defender", 397568}, {"ESET Security", 266256}, {"Windows Defender", 397568}};
    addUninstall("ESET", "ESET Security");
    EXPECT_THAT(list(), ElementsAre("ESET Security", "ESET Security : definitions out of date, enabled", kOsLine,
                                    "Windows Defender : definitions up to date, enabled",
                                    "Windows Defender : definitions up to date, enabled"));
}

TEST_F(SecurityCenter, ASilentOrEmptySecurityCenterAddsNothing) {
    // No answer and an empty answer are both checked, and each leaves only the operating system
    // line.
    for (const auto& answer : {std::optional<std::vector<platform::AntiVirusProduct>>(),
                               std::optional<std::vector<platform::AntiVirusProduct>>(std::in_place)}) {
        platform.SecurityCenterValue = answer;
        EXPECT_THAT(list(), ElementsAre(kOsLine));
    }
}

TEST_F(SecurityCenter, AFailingQueryCostsOnlyItsOwnLines) {
    platform.Failures["SecurityCenter"] = {"EOSError", "Access is denied"};
    addUninstall("ESET", "ESET Security");
    const SoftwareListing found = listing();
    EXPECT_THAT(found.Software, ElementsAre("ESET Security", kOsLine));
    // The query's failure is kept in the listing, instead of ending it the way a registry failure
    // does.
    ASSERT_TRUE(found.FirstFailure);
}

} // namespace
} // namespace varnolt::agent

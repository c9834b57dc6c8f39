/*
 * Checks IsAdministrator and MayInstall on a RecordedMachine. IsAdministrator first looks among
 * the current token groups; only when that gives no enabled Administrators group does it ask the
 * service control manager, whose answer decides. The machine logs "service manager" each time it
 * is asked, so an empty event list shows that the token answered alone. MayInstall checks nothing
 * outside the NT family and otherwise requires an administrator.
 */
#include <gtest/gtest.h>

#include "RecordedMachine.h"
#include "launcher/IsAdministrator.h"
#include "launcher/LauncherStart.h"

namespace varnolt::launcher::test {
namespace {

const std::vector<std::uint8_t> kAdministrators{1, 2, 0, 0, 0, 0, 0, 5, 32, 0, 0, 0, 0x20, 0x02, 0, 0};
const std::vector<std::uint8_t> kUsers{1, 2, 0, 0, 0, 0, 0, 5, 32, 0, 0, 0, 0x21, 0x02, 0, 0};          // S-1-5-32-545
const std::vector<std::uint8_t> kEveryone{1, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0};                          // S-1-1-0
const std::vector<std::uint8_t> kOtherAuthority544{1, 2, 0, 0, 0, 0, 0, 4, 32, 0, 0, 0, 0x20, 0x02, 0, 0}; // S-1-4-32-544
constexpr std::uint32_t kMandatoryEnabled = 0x7; // mandatory, enabled by default, enabled

TEST(IsAdministrator, BuiltinAdministratorsSidIsS_1_5_32_544) {
    EXPECT_EQ(BuiltinAdministratorsSid(), kAdministrators);
}

struct RightsCase {
    const char* name;
    // nullopt stands for a token whose groups cannot be read, which is different from an empty
    // group list.
    std::optional<std::vector<TokenGroup>> groups;
    bool serviceManagerOpens;
    bool expected;
    // Whether the service manager must have been consulted, read from the event log.
    bool asksServiceManager;
};

class IsAdministratorCases : public testing::TestWithParam<RightsCase> {};

TEST_P(IsAdministratorCases, AnswersFromTokenGroupsThenServiceManager) {
    RecordedMachine machine;
    machine.tokenGroups = GetParam().groups;
    machine.serviceManagerOpens = GetParam().serviceManagerOpens;
    EXPECT_EQ(IsAdministrator(machine), GetParam().expected);
    const bool asked = !machine.events.empty();
    EXPECT_EQ(asked, GetParam().asksServiceManager);
}

INSTANTIATE_TEST_SUITE_P(
    Tokens, IsAdministratorCases,
    testing::Values(
        RightsCase{"AdministratorsAmongGroups", std::vector<TokenGroup>{{kEveryone, kMandatoryEnabled}, {kAdministrators, kMandatoryEnabled}}, false, true, false},
        RightsCase{"OnlyUsers", std::vector<TokenGroup>{{kEveryone, kMandatoryEnabled}, {kUsers, kMandatoryEnabled}}, false, false, true},
        RightsCase{"OnlyUsersButServiceManagerOpens", std::vector<TokenGroup>{{kUsers, kMandatoryEnabled}}, true, true, true},
        RightsCase{"TokenUnreadableServiceManagerOpens", std::nullopt, true, true, true},
        RightsCase{"TokenUnreadableServiceManagerRefuses", std::nullopt, false, false, true},
        RightsCase{"NoGroups", std::vector<TokenGroup>{}, false, false, true},
        RightsCase{"AdministratorsKeptForDenyOnly", std::vector<TokenGroup>{{kAdministrators, kGroupUseForDenyOnly}}, false, false, true},
        RightsCase{"AdministratorsDisabled", std::vector<TokenGroup>{{kAdministrators, 0}}, false, false, true},
        RightsCase{"Rid544UnderAnotherAuthority", std::vector<TokenGroup>{{kOtherAuthority544, kMandatoryEnabled}}, false, false, true},
        RightsCase{"TruncatedSid", std::vector<TokenGroup>{{std::vector<std::uint8_t>(kAdministrators.begin(), kAdministrators.end() - 1), kMandatoryEnabled}}, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MayInstall, OutsideTheNtFamilyNoRightsAreChecked) {
    RecordedMachine machine;
    machine.ntFamily = false;
    EXPECT_TRUE(MayInstall(machine, machine));
    // Not even the service manager is asked outside the NT family.
    EXPECT_TRUE(machine.events.empty());
}

TEST(MayInstall, OnTheNtFamilyTheUserMustBeAnAdministrator) {
    RecordedMachine administrator;
    administrator.tokenGroups = std::vector<TokenGroup>{{kAdministrators, kMandatoryEnabled}};
    EXPECT_TRUE(MayInstall(administrator, administrator));

    RecordedMachine user;
    user.tokenGroups = std::vector<TokenGroup>{{kUsers, kMandatoryEnabled}};
    // The user is refused because the service manager keeps its default answer, false.
    EXPECT_FALSE(MayInstall(user, user));
}

} // namespace
} // namespace varnolt::launcher::test

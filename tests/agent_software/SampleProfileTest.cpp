// The software list of the sample Windows XP workstation: its committed Office 2003 programs.
#include <gmock/gmock.h>

#include <filesystem>

#include "agent/uLogiciels.h"
#include "platform/parsers/PeVersion.h"
#include "platform/profile/ProfilePlatform.h"

namespace varnolt::agent {
namespace {

using ::testing::Contains;
using ::testing::IsSupersetOf;
using ::testing::Not;
using ::testing::StartsWith;

const std::string kProfile = std::string(VARNOLT_PROFILES_DIR) + "/xp-workstation";
const std::string kOffice2003Product =
    "SOFTWARE\\Microsoft\\Office\\11.0\\Registration\\{90110409-6000-11D3-8CFE-0150048383C9}";

// The sorted software list of the recorded workstation, with no special-software list beside the agent.
TextList softwareOf(platform::profile::ProfilePlatform& platform) {
    platform::TSystemInfo pack(platform.systemInfo());
    pack.OperatingSystem.Refresh();
    RunState run;
    run.OutputDirectory = (std::filesystem::temp_directory_path() / "varnolt-no-special-software-list").string() + "/";
    run.NtFamily = platform.Version().PlatformId == platform::VER_PLATFORM_WIN32_NT;
    SoftwareListing listing = ListSoftware(platform, pack, run);
    if (listing.FirstFailure) std::rethrow_exception(listing.FirstFailure);
    return std::move(listing.Software);
}

TEST(SampleProfile, XpWorkstationListsWordAndExcel2003WithTheOfficeProductKey) {
    const auto platform = platform::profile::ProfilePlatform::Load(kProfile);
    const auto office = platform->files().FileVersionOf("C:\\Program Files\\Microsoft Office\\OFFICE11\\WINWORD.EXE");
    ASSERT_TRUE(office.has_value()) << "the profile lacks its Office programs";
    EXPECT_EQ(*office, (platform::FileVersion{11, 0, 6568, 0}));

    // The key bytes of the profile's DigitalProductID, 98 B2 74 ... E9 01, written in base 24.
    EXPECT_THAT(softwareOf(*platform),
                IsSupersetOf({"Microsoft Office - Excel 2003", "Microsoft Office - Word 2003",
                              "Microsoft Office Product Key : KQ3XB-MPY7H-T2RJC-8W6DG-V9F4Y",
                              "Microsoft Office Basic Edition 2003"}));
}

// A registration whose DigitalProductID holds no key (164 zero bytes, as Wine and cleared
// registrations keep it) adds no product key line; the Office programs stay.
TEST(SampleProfile, AnOfficeRegistrationWithoutKeyBytesAddsNoProductKeyLine) {
    const auto platform = platform::profile::ProfilePlatform::Load(kProfile);
    platform->SetRegistryValue(kOffice2003Product, "DigitalProductID", platform::regBinary(std::string(164, '\0')));
    const TextList software = softwareOf(*platform);
    EXPECT_THAT(software, IsSupersetOf({"Microsoft Office - Excel 2003", "Microsoft Office - Word 2003"}));
    EXPECT_THAT(software, Not(Contains(StartsWith("Microsoft Office Product Key"))));
}

} // namespace
} // namespace varnolt::agent

// The software list of the sample Windows XP workstation: its committed Office 2003 programs.
#include <gmock/gmock.h>

#include <filesystem>
#include <vector>

#include "agent/software/uLogiciels.h"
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
    run.NtFamily = platform.Version().PlatformId == platform::kPlatformWindowsNt;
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

struct TodaysWorkstation {
    const char* profile;
    std::vector<std::string> listed;    // among others
    std::vector<std::string> notListed;
};
void PrintTo(const TodaysWorkstation& w, std::ostream* out) { *out << w.profile; }

class TodaysWorkstationSoftware : public ::testing::TestWithParam<TodaysWorkstation> {};

// 64-bit programs, 32-bit programs (Wow6432Node), the user's programs, the security center's
// antivirus and the system named rightly; Windows service packs stay out of every view.
TEST_P(TodaysWorkstationSoftware, ListsBothViewsTheUserAndTheSecurityCenter) {
    const auto platform = platform::profile::ProfilePlatform::Load(std::string(VARNOLT_PROFILES_DIR) + "/" + GetParam().profile);
    const TextList software = softwareOf(*platform);
    EXPECT_THAT(software, IsSupersetOf(GetParam().listed));
    for (const std::string& line : GetParam().notListed) EXPECT_THAT(software, Not(Contains(line)));
}

INSTANTIATE_TEST_SUITE_P(
    Recorded, TodaysWorkstationSoftware,
    ::testing::Values(
        TodaysWorkstation{"win10-workstation",
                          {"7-Zip 23.01 (x64)", "Adobe Acrobat Reader - Fran\xE7" "ais", "Microsoft Edge", "Acomba X",
                           "Microsoft Visual C++ 2015-2022 Redistributable (x86) - 14.38.33130",
                           "Microsoft Teams classic", "Zoom Workplace (64-bit)",
                           "Windows Defender : definitions up to date, enabled", "Windows 10 Pro"},
                          {"Windows 10 Service Pack Update for x64 (KB5034441)", "ACOMBA X"}},
        TodaysWorkstation{"win11-workstation",
                          {"ESET Security", "Google Chrome", "Notepad++ (32-bit x86)", "Adobe Acrobat (64-bit)",
                           "Logitech Options", "Spotify", "Microsoft OneDrive",
                           "ESET Security : definitions up to date, enabled",
                           "Windows Defender : definitions up to date, disabled", "Windows 11 Pro"},
                          {"Windows 10 Pro", "adobe acrobat (64-bit)",
                           "Security Update for Windows 11 Service Pack (KB5049624)"}}),
    [](const ::testing::TestParamInfo<TodaysWorkstation>& info) {
        std::string name = info.param.profile;
        for (char& c : name) if (c == '-') c = '_';
        return name;
    });

} // namespace
} // namespace varnolt::agent

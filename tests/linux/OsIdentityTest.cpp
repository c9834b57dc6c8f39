// Who the machine is: computer name, distribution and kernel, machine id, time zone, and the
// version facts that the platform reports for the NT family.
#include <gtest/gtest.h>

#include "LinuxTestSupport.h"
#include "platform/linux/LinuxPlatform.h"
#include "platform/linux/OsIdentity.h"
#include "platform/linux/TextFields.h"
#include "shared/Errors.h"

namespace varnolt::platform::linuxbackend {
namespace {

using test::ScratchRoot;

TEST(OsIdentityTest, ComputerNameIsTheFirstLabelInUpperCaseCutTo15) {
    const struct {
        const char* hostname;
        const char* expected;
    } cases[] = {
        {"web01.example.com\n", "WEB01"},
        {"Atelier-Comptabilite07\n", "ATELIER-COMPTAB"},
        {"poste-\xC3\xA9t\xC3\xA9\n", "POSTE-\xC9T\xC9"}, // UTF-8 host name, Windows-1252 upper case
        {"  pc02  \n", "PC02"},
    };
    // Each case gets its own scratch root, so no host name file carries over to the next.
    for (const auto& c : cases) {
        ScratchRoot root;
        root.write("/proc/sys/kernel/hostname", c.hostname);
        // Trims whitespace, keeps the label before the first dot, upper-cases it and cuts it to 15
        // characters: "Atelier-Comptabilite07" becomes "ATELIER-COMPTAB".
        EXPECT_EQ(readComputerName(SystemFiles(root.path())), c.expected) << c.hostname;
    }
}

TEST(OsIdentityTest, ComputerNameFallsBackOnEtcHostnameAndFailsWithoutAny) {
    ScratchRoot root;
    auto platform = CreateLinuxPlatform(root.path(), std::make_unique<test::FakeHostQueries>());
    // With no host name file, ComputerName throws the framework's Exception with class name
    // EOSError.
    try {
        platform->ComputerName();
        FAIL() << "no host name should raise";
    } catch (const Exception& failure) {
        EXPECT_EQ(failure.className(), "EOSError");
    }
    // The platform reads the files on each call, so writing them after it was created takes
    // effect. The kernel's "(none)" counts as no name, so /etc/hostname is read instead.
    root.write("/proc/sys/kernel/hostname", "(none)\n");
    root.write("/etc/hostname", "srv-files\n");
    EXPECT_EQ(platform->ComputerName(), "SRV-FILES");
}

TEST(OsIdentityTest, TheRecordedDesktopNamesItsDistributionKernelAndMachine) {
    SystemInfoData::OperatingSystemData os;
    // readOperatingSystem clears fields it cannot fill, ProductKey among them.
    os.ProductKey = "left over";
    readOperatingSystem(SystemFiles(test::fixtureRoot("desktop")), os);
    EXPECT_EQ(os.OSName, "Ubuntu");
    EXPECT_EQ(os.OSEdition, "22.04.4 LTS (Jammy Jellyfish)");
    // CSD is "Linux " followed by the kernel release.
    EXPECT_EQ(os.CSD, "Linux 6.5.0-35-generic");
    EXPECT_EQ(os.ProductID, "5f1c2a9e0b7d4c3e8a6f9d2b1c0e4a77");
    EXPECT_EQ(os.TimeZone, "America/Toronto"); // from the /etc/localtime link
    EXPECT_EQ(os.ProductKey, "");
    EXPECT_EQ(os.RegisteredUser, "");
}

TEST(OsIdentityTest, MissingAndMalformedReleaseFiles) {
    ScratchRoot root;
    SystemFiles files(root.path());
    SystemInfoData::OperatingSystemData os;
    readOperatingSystem(files, os);
    // With no os-release file, OSName defaults to Linux and the other fields stay empty.
    EXPECT_EQ(os.OSName, "Linux"); // the kernel is all that is known
    EXPECT_EQ(os.OSEdition, "");
    EXPECT_EQ(os.CSD, "");
    EXPECT_EQ(os.TimeZone, "");

    // /usr/lib/os-release is read when /etc/os-release is missing. BUILD_ID becomes the edition
    // when no version is given.
    root.write("/usr/lib/os-release", "NAME=\"Arch Linux\"\nBUILD_ID=rolling\n");
    readOperatingSystem(files, os);
    EXPECT_EQ(os.OSName, "Arch Linux");
    EXPECT_EQ(os.OSEdition, "rolling");

    // /etc/os-release wins. The unclosed NAME is dropped, so ID names the system and VERSION_ID
    // gives the edition. The garbage line and "=x" are skipped.
    root.write("/etc/os-release", "garbage line\nNAME=\"Unclosed\nVERSION_ID=9\n=x\nID=rocky\n");
    root.write("/var/lib/dbus/machine-id", "0123456789abcdef0123456789abcdef\n");
    root.write("/etc/timezone", "Europe/Paris\n");
    root.link("/etc/localtime", "/usr/share/zoneinfo/Asia/Tokyo");
    readOperatingSystem(files, os);
    EXPECT_EQ(os.OSName, "rocky");
    EXPECT_EQ(os.OSEdition, "9");
    EXPECT_EQ(os.ProductID, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(os.TimeZone, "Europe/Paris"); // /etc/timezone holds over the link
}

TEST(OsIdentityTest, AssignmentsFollowShellQuoting) {
    // A later B= replaces the earlier one. Single and double quotes are removed, and "export " is
    // stripped. The rest yield nothing: the comment, the unclosed G quote, the name H-I, and
    // spaces around '='.
    const auto values = parseAssignments("A=plain\nB=\"dq \\\"x\\\" \\$y\"\nC='s q'\n# D=no\nexport E=e\nF=\n"
                                         "G=\"open\nH-I=bad\n  J = spaced\nB=again\n");
    EXPECT_EQ(values.at("A"), "plain");
    EXPECT_EQ(values.at("B"), "again");
    EXPECT_EQ(values.at("C"), "s q");
    EXPECT_EQ(values.at("E"), "e");
    EXPECT_EQ(values.at("F"), "");
    EXPECT_EQ(values.count("D") + values.count("G") + values.count("H-I") + values.count("J"), 0u);
    // Backslash-escaped quotes inside double quotes become plain quotes.
    EXPECT_EQ(parseAssignments("Q=\"a \\\"b\\\"\"").at("Q"), "a \"b\"");
}

TEST(OsIdentityTest, VersionIsTheNtFamilyWithoutAWindowsName) {
    ScratchRoot root;
    root.write("/proc/sys/kernel/osrelease", "6.1.0-18-amd64\n");
    auto platform = CreateLinuxPlatform(root.path(), std::make_unique<test::FakeHostQueries>());
    const OsVersion version = platform->Version();
    // Version reports the NT platform id, with the kernel release as CSD.
    EXPECT_EQ(version.PlatformId, kPlatformWindowsNt);
    // 5.2 with a workstation product type is the row of the version table that names no Windows.
    EXPECT_EQ(version.Major, 5u);
    EXPECT_EQ(version.Minor, 2u);
    EXPECT_EQ(version.CSD, "6.1.0-18-amd64");
    ASSERT_TRUE(platform->VersionEx().has_value());
    // VersionEx gives product type 1 with suite mask 0.
    EXPECT_EQ(platform->VersionEx()->ProductType, 1);
    EXPECT_EQ(platform->VersionEx()->SuiteMask, 0);
}

} // namespace
} // namespace varnolt::platform::linuxbackend

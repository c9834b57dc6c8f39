// Shares, installed packages as uninstall registrations, and workstation paths.
#include <gtest/gtest.h>

#include "LinuxTestSupport.h"
#include "platform/linux/HostMachineFiles.h"
#include "platform/linux/InstalledPackages.h"
#include "platform/linux/PackageRegistry.h"
#include "platform/linux/Shares.h"
#include "shared/Errors.h"

namespace varnolt::platform::linuxbackend {
namespace {

using test::ScratchRoot;

TEST(SharesTest, TheRecordedDesktopSharesWithSambaAndNfs) {
    const auto shares = readShares(SystemFiles(test::fixtureRoot("desktop")));
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Partage", "/srv/partage"},             // "Path" in any letter case
        {"Archives 2023", "/srv/archives/2023"}, // a continued line
        {"/srv/nfs/projets", "/srv/nfs/projets"},
        {"/srv/nfs/Donn\xE9" "es communes", "/srv/nfs/Donn\xE9" "es communes"},
        {"/srv/nfs/scan docs", "/srv/nfs/scan docs"},
        {"/srv/backup", "/srv/backup"}, // /etc/exports.d
    };
    ASSERT_EQ(shares.size(), expected.size()); // [global], [homes] and [printers] are no shares
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(shares[i].Name, expected[i].first);
        EXPECT_EQ(shares[i].Path, expected[i].second);
    }
}

TEST(SharesTest, MalformedConfigurations) {
    EXPECT_TRUE(parseSambaShares("path = /before/any/section\n[unclosed\npath=/x\n[  ]\npath = /y\n").empty());
    const auto samba = parseSambaShares("path = /before/any/section\n[ok]\npath=/srv/ok\n[noequals]\npath /srv/no\n"
                                        "[print]\nprint ok = Yes\npath = /spool\n");
    ASSERT_EQ(samba.size(), 1u);
    EXPECT_EQ(samba[0].Name, "ok");
    EXPECT_TRUE(parseNfsExports("\"/unclosed *(rw)\nrelative/path host(rw)\n\n# only comments\n").empty());
    EXPECT_TRUE(readShares(SystemFiles("/nonexistent-root")).empty());
}

TEST(PackagesTest, OnlyInstalledPackagesWithArchitecturesWhenNamesRepeat) {
    const auto packages = readInstalledPackages(SystemFiles(test::fixtureRoot("desktop")));
    ASSERT_EQ(packages.size(), 4u);
    EXPECT_EQ(packages[0].Key, "adduser");
    EXPECT_EQ(packages[0].Version, "3.134");
    EXPECT_EQ(packages[1].Key, "libc6:amd64");
    EXPECT_EQ(packages[2].Key, "firefox"); // held, still installed
    EXPECT_EQ(packages[3].Key, "libc6:i386");
    EXPECT_EQ(packages[3].Name, "libc6");
    // Removed packages keeping their configuration and half-configured ones are not installed.
}

TEST(PackagesTest, MalformedStatusFiles) {
    EXPECT_TRUE(parseDpkgStatus("").empty());
    EXPECT_TRUE(parseDpkgStatus("Status: install ok installed\nVersion: 1\n").empty()); // no package name
    const auto packages = parseDpkgStatus("Package: a\r\nStatus: install ok installed\r\nVersion: 1.0\r\n"
                                          "no colon line\n\n\n\nPackage: b\nStatus: install ok installed");
    ASSERT_EQ(packages.size(), 2u);
    EXPECT_EQ(packages[0].Version, "1.0");
    EXPECT_EQ(packages[1].Name, "b");
    EXPECT_EQ(packages[1].Version, "");
}

TEST(PackageRegistryTest, PackagesAppearAsUninstallRegistrations) {
    SystemFiles files(test::fixtureRoot("desktop"));
    PackageRegistry registry(files);
    const auto uninstall = registry.OpenKeyReadOnly("\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\");
    ASSERT_TRUE(uninstall);
    EXPECT_EQ(uninstall->SubKeyNames(), (std::vector<std::string>{"adduser", "libc6:amd64", "firefox", "libc6:i386"}));
    const auto firefox = registry.OpenKeyReadOnly("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\uninstall\\Firefox");
    ASSERT_TRUE(firefox);
    EXPECT_EQ(firefox->ReadString("DisplayName"), "firefox 125.0.3+build1-0ubuntu0.22.04.1");
    const auto value = firefox->ReadValue("displayname");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->type, RegType::String);
    EXPECT_FALSE(firefox->ValueExists("UninstallString"));
    EXPECT_TRUE(registry.KeyExists("Software\\Microsoft"));
    EXPECT_EQ(registry.OpenKeyReadOnly("Software")->SubKeyNames(), std::vector<std::string>{"Microsoft"});
    for (const char* missing : {"", "Software\\Classes\\Installer\\Products", "HARDWARE\\DESCRIPTION\\SYSTEM",
                                "Software\\Microsoft\\Windows\\CurrentVersion\\uninstall\\thunderbird",
                                "Software\\Microsoft\\Windows\\CurrentVersion\\uninstall\\firefox\\deeper"})
        EXPECT_FALSE(registry.KeyExists(missing)) << missing;
}

TEST(PackageRegistryTest, WithoutAPackageDatabaseTheViewIsEmpty) {
    const SystemFiles files("/nonexistent-root");
    PackageRegistry registry(files);
    const auto uninstall = registry.OpenKeyReadOnly("Software\\Microsoft\\Windows\\CurrentVersion\\uninstall");
    ASSERT_TRUE(uninstall);
    EXPECT_TRUE(uninstall->SubKeyNames().empty());
}

TEST(MachineFilesTest, DriveCIsTheRootFolderAndOtherDrivesHoldNothing) {
    ScratchRoot root;
    root.write("/opt/Acomba/Acomba.exe", "MZ not really");
    root.folder("/usr/share/NetTerm");
    SystemFiles files(root.path());
    HostMachineFiles machine(files);
    EXPECT_TRUE(machine.FileExists("C:\\opt\\acomba\\ACOMBA.EXE")); // letter case ignored
    EXPECT_TRUE(machine.FileExists("c:/opt/Acomba/Acomba.exe"));
    EXPECT_TRUE(machine.FileExists("/opt/Acomba/Acomba.exe"));      // a Linux path
    EXPECT_FALSE(machine.FileExists("D:\\opt\\Acomba\\Acomba.exe"));
    EXPECT_FALSE(machine.FileExists("opt\\Acomba\\Acomba.exe"));    // relative
    EXPECT_FALSE(machine.FileExists("\\\\server\\share\\Acomba.exe"));
    EXPECT_FALSE(machine.FileExists("C:\\usr\\share\\NetTerm"));     // a folder is no file
    EXPECT_TRUE(machine.DirectoryExists("C:\\usr\\share\\netterm"));
    EXPECT_TRUE(machine.DirectoryExists("C:"));
    EXPECT_EQ(machine.ReadWholeFile("C:\\opt\\Acomba\\Acomba.exe"), "MZ not really");
    EXPECT_EQ(machine.ReadWholeFile("C:\\missing.txt"), std::nullopt);
    EXPECT_EQ(machine.FileVersionOf("C:\\opt\\Acomba\\Acomba.exe"), std::nullopt); // not a PE image
    EXPECT_TRUE(machine.FileAge("C:\\opt\\Acomba\\Acomba.exe").has_value());
    EXPECT_FALSE(machine.FileAge("E:\\x").has_value());
}

} // namespace
} // namespace varnolt::platform::linuxbackend

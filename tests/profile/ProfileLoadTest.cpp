// Loading profile folders: the two sample workstations, file names in any letter case, and the
// errors of a missing or malformed profile.
#include "platform/profile/ProfilePlatform.h"

#include <gtest/gtest.h>

#include "support/TempFolder.h"
#include "shared/DateTime.h"
#include "shared/Errors.h"

namespace varnolt::platform::profile {
namespace {

// The folder of sample profiles comes from a build-defined macro.
const std::string kSamples = VARNOLT_PROFILES_DIR;

// Returns "Class: message" for any Exception from Load, so tests check both the class and the
// text. "(no error)" marks a load that succeeded.
std::string loadErrorOf(const std::string& folder) {
    try {
        ProfilePlatform::Load(folder);
    } catch (const Exception& e) {
        return e.className() + ": " + e.message();
    }
    return "(no error)";
}

TEST(SampleProfiles, XpWorkstation) {
    const auto p = ProfilePlatform::Load(kSamples + "/xp-workstation");
    EXPECT_EQ(p->ComputerName(), "COMPTA07");
    EXPECT_EQ(p->Version().PlatformId, kPlatformWindowsNt);
    EXPECT_EQ(p->VersionEx()->ProductType, 1);

    Registry& registry = p->registry();
    // The trailing backslash is accepted, and the single subkey is then opened by the name
    // SubKeyNames reports.
    const auto office = registry.OpenKeyReadOnly("SOFTWARE\\MICROSOFT\\Office\\11.0\\Registration\\");
    ASSERT_NE(office, nullptr);
    ASSERT_EQ(office->SubKeyNames().size(), 1u);
    const auto registration =
        registry.OpenKeyReadOnly("SOFTWARE\\MICROSOFT\\Office\\11.0\\Registration\\" + office->SubKeyNames()[0]);
    const auto productId = registration->ReadValue("DigitalProductID");
    ASSERT_TRUE(productId);
    EXPECT_EQ(productId->type, RegType::Binary);
    // The binary value keeps its exact length of 164 bytes.
    EXPECT_EQ(productId->data.size(), 164u);

    for (const char* app : {"excel.exe", "winword.exe"}) {
        const auto key = registry.OpenKeyReadOnly(std::string("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\") + app);
        ASSERT_NE(key, nullptr) << app;
        EXPECT_EQ(key->ReadString("Path"), "C:\\Program Files\\Microsoft Office\\OFFICE11\\");
    }
    // The lower-case "uninstall" opens the recorded key, because key lookup ignores letter case.
    const auto uninstall = registry.OpenKeyReadOnly("Software\\Microsoft\\Windows\\CurrentVersion\\uninstall");
    ASSERT_NE(uninstall, nullptr);
    EXPECT_EQ(uninstall->SubKeyNames().size(), 13u);
    const auto mcafee = registry.OpenKeyReadOnly(
        "Software\\Network Associates\\TVD\\SharedComponents\\VirusScan Engine\\4.0.xx");
    EXPECT_EQ(mcafee->ReadString("szDatVersion"), "4.0.4450");
    const auto windows = registry.OpenKeyReadOnly("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion");
    EXPECT_EQ(windows->ReadString("RegisteredOrganization"), "Cabinet Gagnon & Associ\xE9s");
    const auto path = registry.OpenKeyReadOnly("SOFTWARE\\Microsoft\\Windows\\CurrentVersion")->ReadValue("ProgramFilesPath");
    EXPECT_EQ(path->type, RegType::ExpandString);
    // Expandable text keeps its terminating NUL in the data: 14 characters plus one makes 15.
    EXPECT_EQ(path->data, std::string("%ProgramFiles%\0", 15));
    // Other roots of the export are not part of the registry the agent reads.
    EXPECT_FALSE(registry.KeyExists("Software\\Microsoft\\Office\\11.0\\Common\\UserInfo"));

    // The Norton files of the common files folder and of the NAV folder, with their recorded ages.
    const std::string nav = registry.OpenKeyReadOnly("SOFTWARE\\Symantec\\InstalledApps")->ReadString("NAV");
    MachineFiles& files = p->files();
    // The folder comes from a registry value, so files and registry of the sample must agree.
    const auto session = files.ReadWholeFile(nav + "\\navsess.txt");
    ASSERT_TRUE(session);
    EXPECT_NE(session->find("SUBSCRIPTION_LENGTH=366\r\n"), std::string::npos);
    TDateTime recorded = 0;
    ASSERT_TRUE(TryStrToDateTime("20/09/2004 14:05:00", recorded));
    // The upper-case name finds the time recorded under the lower-case path, so file lookup
    // ignores case too.
    EXPECT_EQ(files.FileAge(nav + "\\NAVSESS.TXT"), recorded);
    EXPECT_TRUE(files.FileExists(p->CommonFilesFolder() + "\\Symantec Shared\\Virusdefs\\definfo.dat"));
    // The recorded file time lies before the machine's clock.
    EXPECT_LT(recorded, p->Now());

    TSystemInfo pack(p->systemInfo());
    // Each pack section starts empty until its own Refresh. Both Devices and Media are refreshed
    // before the sound card index is used to look up a device.
    pack.Devices.Refresh();
    pack.Media.Refresh();
    EXPECT_EQ(pack.Devices.Device(pack.Media.SoundCardIndex()).Name, "SoundMAX Integrated Digital Audio");
    pack.Disk.Refresh();
    // AvailableDisks joins the drive letters in order.
    EXPECT_EQ(pack.Disk.AvailableDisks(), "ACDHZ");
    EXPECT_EQ(pack.Disk.Drive("Z:").UniversalName, "\\\\SRV-FICHIERS\\commun");
}

TEST(SampleProfiles, Windows98Machine) {
    const auto p = ProfilePlatform::Load(kSamples + "/win98-machine");
    EXPECT_EQ(p->ComputerName(), "ACCUEIL98");
    // This sample reports a 9x build, which reads back as its low 16 bits, 2222.
    const OsVersion version = p->Version();
    EXPECT_EQ(version.PlatformId, kPlatformWindows9x);
    EXPECT_EQ(version.Minor, 10u);
    EXPECT_EQ(version.Build, 2222u);
    EXPECT_EQ(p->VersionEx(), std::nullopt);
    EXPECT_EQ(p->ReadBiosArea(0xFE061), "Award Modular BIOS v4.51PG");
    EXPECT_EQ(p->ReadBiosArea(0xFFFF5), "07/12/99");

    Registry& registry = p->registry();
    EXPECT_EQ(registry.OpenKeyReadOnly("ENUM\\ROOT\\*PNP0C01\\0000")->ReadString("CPU"), "Pentium Pro");
    // Leading and trailing backslashes are accepted around the path.
    const auto net = registry.OpenKeyReadOnly("\\System\\CurrentControlSet\\Services\\Class\\Net\\");
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(net->SubKeyNames(), (std::vector<std::string>{"0000", "0001"}));
    EXPECT_TRUE(registry.KeyExists("\\System\\CurrentControlSet\\Services\\Class\\Modem\\0000"));
    const auto current = registry.OpenKeyReadOnly("SOFTWARE\\Microsoft\\Windows\\CurrentVersion");
    EXPECT_FALSE(current->ReadString("ProductKey").empty());
    EXPECT_EQ(current->ReadString("RegisteredOrganization"), "Cabinet Gagnon & Associ\xE9s"); // REGEDIT4: ANSI

    MachineFiles& files = p->files();
    EXPECT_TRUE(files.FileExists("C:\\Notes\\Data\\desktop.dsk"));
    EXPECT_FALSE(files.FileExists("C:\\Notes\\Data\\desktop5.dsk"));
    EXPECT_TRUE(files.FileExists("C:\\fortune\\Acomba.exe"));
}

TEST(ProfileLoad, FileNamesInAnyLetterCase) {
    test::TempFolder folder;
    // File names and the "Drives/c" folder are matched without regard to case.
    folder.write("MACHINE.JSON", R"({"ComputerName": "PC02"})");
    folder.write("Registry.REG", "REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\Software\\X]\r\n\"A\"=\"b\"\r\n");
    folder.write("Drives/c/autoexec.bat", "@echo off\r\n");
    const auto p = ProfilePlatform::Load(folder.path());
    EXPECT_EQ(p->ComputerName(), "PC02");
    // The HKEY_LOCAL_MACHINE root of the .reg file is dropped, and key and value names are read in
    // another letter case.
    EXPECT_EQ(p->registry().OpenKeyReadOnly("SOFTWARE\\x")->ReadString("a"), "b");
    EXPECT_TRUE(p->files().FileExists("C:\\AUTOEXEC.BAT"));
}

TEST(ProfileLoad, OnlyMachineJsonIsRequired) {
    test::TempFolder folder;
    folder.write("machine.json", "{}");
    const auto p = ProfilePlatform::Load(folder.path());
    // Without a registry file the registry is empty.
    EXPECT_FALSE(p->registry().KeyExists("SOFTWARE"));
    EXPECT_TRUE(p->DrivesFolder.empty());
    EXPECT_FALSE(p->files().DirectoryExists("C:\\"));
}

TEST(ProfileLoad, MissingOrMalformedProfilesNameTheFile) {
    test::TempFolder folder;
    // A folder that does not exist is reported before any file is looked for.
    EXPECT_EQ(loadErrorOf(folder / "nowhere"), "EFOpenError: Profile folder \"" + (folder / "nowhere") + "\" does not exist");
    // A folder without machine.json fails on opening that file.
    EXPECT_TRUE(loadErrorOf(folder.path()).starts_with("EFOpenError: Cannot open file \"" + (folder / "machine.json") + "\""));

    folder.write("machine.json", "{\n  \"ComputerName\": \"PC01\"\n  \"Version\": {}\n}\n");
    EXPECT_TRUE(loadErrorOf(folder.path()).starts_with("EReadError: " + (folder / "machine.json") + ":3: malformed JSON"))
        << loadErrorOf(folder.path());

    folder.write("machine.json", "{}");
    folder.write("registry.reg", "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\A]\r\n\"N\"=dword:1g\r\n");
    EXPECT_EQ(loadErrorOf(folder.path()),
              "EReadError: " + (folder / "registry.reg") + ":4: malformed dword value (expected 1 to 8 hexadecimal digits)");
}

} // namespace
} // namespace varnolt::platform::profile

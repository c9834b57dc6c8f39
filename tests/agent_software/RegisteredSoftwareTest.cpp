// Uninstall entries, Windows Installer products, McAfee versions and the sorting of the list.
#include <gmock/gmock.h>

#include "SoftwareFixture.h"
#include "agent/software/SoftwareSources.h"

namespace varnolt::agent {
namespace {

using ::testing::ElementsAre;
using ::testing::Contains;
using ::testing::Not;
using varnolt::testing::kOsLine;

class RegisteredSoftware : public varnolt::testing::SoftwareFixture {};

// Uninstall entries keep their repeats. An Installer product is dropped when its name, ignoring
// case, is already listed, so the upper-case Adobe name goes and the first spelling of Flash
// Player stays. Names are trimmed, and blank names are dropped.
TEST_F(RegisteredSoftware, UninstallDuplicatesStayInstallerProductsAreNotRepeated) {
    addUninstall("AdobeReader", "Adobe Reader 6.0");
    addUninstall("{AC76BA86-7AD7-1033-7B44-A00000000001}", "Adobe Reader 6.0");
    addInstallerProduct("68AB67CA7DA73301B744AA0000000010", "ADOBE READER 6.0");
    addInstallerProduct("1A2B", "Macromedia Flash Player");
    addInstallerProduct("3C4D", "macromedia flash player");
    addInstallerProduct("5E6F", "   ");
    addInstallerProduct("7A8B", "  Java 2 Runtime Environment  ");
    // An Installer product key with no ProductName adds nothing and causes no failure.
    platform.AddRegistryKey(varnolt::testing::kInstallerProductsKey + "NoName");
    EXPECT_THAT(list(), ElementsAre("Adobe Reader 6.0", "Adobe Reader 6.0", "Java 2 Runtime Environment",
                                    "Macromedia Flash Player", kOsLine));
}

const std::string kWow64UninstallKey = "SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
const std::string kWow64InstallerProductsKey = "SOFTWARE\\Wow6432Node\\Classes\\Installer\\Products\\";

// The machine's 64-bit programs, its 32-bit programs (under Wow6432Node) and the user's programs.
void addProgramsOfEveryView(platform::profile::ProfilePlatform& platform) {
    const auto name = [](const std::string& text) { return platform::regSz(text); };
    platform.SetRegistryValue(varnolt::testing::kUninstallKey + "7-Zip", "DisplayName", name("7-Zip 23.01 (x64)"));
    platform.SetRegistryValue(varnolt::testing::kUninstallKey + "Reader", "DisplayName", name("Adobe Reader"));
    platform.SetRegistryValue(kWow64UninstallKey + "Reader", "DisplayName", name("Adobe Reader"));
    platform.SetRegistryValue(kWow64UninstallKey + "Notepad++", "DisplayName", name("Notepad++ (32-bit x86)"));
    platform.SetRegistryValue(kWow64UninstallKey + "SP", "DisplayName", name("Windows Server Service Pack"));
    platform.SetRegistryValue(varnolt::testing::kInstallerProductsKey + "1", "ProductName", name("Java 8"));
    platform.SetRegistryValue(kWow64InstallerProductsKey + "2", "ProductName", name("JAVA 8"));
    platform.SetRegistryValue(kWow64InstallerProductsKey + "3", "ProductName", name("notepad++ (32-bit X86)"));
    platform.SetRegistryValue(kWow64InstallerProductsKey + "4", "ProductName", name("Visual C++ 2015 x86"));
    auto& user = platform.userRegistryTree();
    user.SetValue(varnolt::testing::kUninstallKey + "Teams", "DisplayName", name("Microsoft Teams"));
    user.SetValue(varnolt::testing::kUninstallKey + "Zoom", "DisplayName", name("  Zoom  "));
    user.SetValue(varnolt::testing::kUninstallKey + "Reader", "DisplayName", name("Adobe Reader"));
    user.SetValue(varnolt::testing::kUninstallKey + "SP", "DisplayName", name("Windows Service Pack helper"));
    user.SetValue(varnolt::testing::kInstallerProductsKey + "5", "ProductName", name("Not a machine product"));
}

TEST_F(RegisteredSoftware, A64BitMachineListsBothViewsThenTheUserWithTheSameRules) {
    platform.Is64Bit = true;
    // Adobe Reader is listed three times, once per uninstall key. JAVA 8 and the lower-case
    // Notepad++ are dropped as repeats of names already listed, and Zoom is trimmed.
    addProgramsOfEveryView(platform);
    // Uninstall entries repeat across views and the user's key; Installer products are not repeated;
    // Windows service packs stay out of every key; the user's Installer products are not read.
    EXPECT_THAT(list(), ElementsAre("7-Zip 23.01 (x64)", "Adobe Reader", "Adobe Reader", "Adobe Reader", "Java 8",
                                    "Microsoft Teams", kOsLine, "Notepad++ (32-bit x86)", "Visual C++ 2015 x86",
                                    "Zoom"));
}

// Without the 64-bit flag, the Wow6432Node keys are not read. Notepad++ and Visual C++ therefore
// vanish, and Adobe Reader shows twice: once from the machine and once from the user.
TEST_F(RegisteredSoftware, A32BitMachineHasOneViewWhereWow6432NodeIsAnOrdinaryKey) {
    addProgramsOfEveryView(platform);
    EXPECT_THAT(list(), ElementsAre("7-Zip 23.01 (x64)", "Adobe Reader", "Adobe Reader", "Java 8", "Microsoft Teams",
                                    kOsLine, "Zoom"));
}

TEST_F(RegisteredSoftware, TheUsersProgramsFollowTheMachinesAndTakeTheMcAfeeBuild) {
    platform.SetRegistryValue("Software\\McAfee.com\\VirusScan Online", "SourceDisk",
                              platform::regSz("DatVer=4.0.4321,EngineVer=4.2.40,Build=4160,"));
    addInstallerProduct("1", "Personal Firewall");
    platform.userRegistryTree().SetValue(varnolt::testing::kUninstallKey + "McAfee", "DisplayName",
                                         platform::regSz("McAfee VirusScan"));
    platform.userRegistryTree().SetValue(varnolt::testing::kUninstallKey + "Firewall", "DisplayName",
                                         platform::regSz("personal firewall"));
    // Read after the machine's Installer products, the user's entry of the same name stays.
    EXPECT_THAT(list(), ElementsAre("McAfee Engine 4.2.40", "McAfee SuperDAT 4.0.4321", "McAfee VirusScan 4.1.6.0",
                                    kOsLine, "Personal Firewall", "personal firewall"));
}

// An entry naming Windows together with a service pack is dropped in any letter case, even when
// spelled as one word. A service pack for something else stays, and an empty name adds nothing.
TEST_F(RegisteredSoftware, WindowsServicePacksStayOutOtherServicePacksStay) {
    addUninstall("a", "Windows XP Service Pack 2");
    addUninstall("b", "Security Update for WINDOWS XP (SERVICE PACK 3)");
    addUninstall("c", "Windows Media Player 10");
    addUninstall("d", "Service Pack for Office");
    addUninstall("e", "Windows Installer 3.1");
    addUninstall("f", "Servicepack tool for windows");
    addUninstall("g", "");
    EXPECT_THAT(list(), ElementsAre(kOsLine, "Service Pack for Office", "Windows Installer 3.1",
                                    "Windows Media Player 10"));
}

// A plain byte comparison would put 0xC9 after z. Here the accented E sorts among the e's and is
// then ordered by the letters that follow: "d" of "de" comes before the "H" of "HTML".
TEST_F(RegisteredSoftware, TheListIsSortedIgnoringLetterCaseWithAccentsBesideTheirLetter) {
    addUninstall("1", "zip utility");
    addUninstall("2", "\xC9" "diteur de texte"); // Éditeur
    addUninstall("3", "Antivirus");
    addUninstall("4", "editeur HTML");
    addUninstall("5", "Bureautique");
    addUninstall("6", "Fax");
    EXPECT_THAT(list(), ElementsAre("Antivirus", "Bureautique", "\xC9" "diteur de texte", "editeur HTML", "Fax",
                                    kOsLine, "zip utility"));
}

// The build is added only to the entry spelled exactly "McAfee VirusScan". The lower-case entry
// stays as it is and sorts first, because it is a shorter prefix of the other.
TEST_F(RegisteredSoftware, McAfeeVirusScanOnlineGivesItsVersionsAndTheBuildOfVirusScan) {
    platform.SetRegistryValue("Software\\McAfee.com\\VirusScan Online", "SourceDisk",
                              platform::regSz("DatVer=4.0.4321,EngineVer=4.2.40,Build=4160,"));
    addUninstall("McAfee", "McAfee VirusScan");
    addUninstall("other", "mcafee virusscan");
    EXPECT_THAT(list(), ElementsAre("McAfee Engine 4.2.40", "McAfee SuperDAT 4.0.4321", "mcafee virusscan",
                                    "McAfee VirusScan 4.1.6.0", kOsLine));
}

// A subkey holding both version values supplies the engine and SuperDAT lines, and then VirusScan
// gets no build. The unrelated subkey is ignored.
TEST_F(RegisteredSoftware, McAfeeEngineKeysWinOverVirusScanOnline) {
    const std::string engines = "Software\\Network Associates\\TVD\\SharedComponents\\VirusScan Engine\\";
    platform.SetRegistryValue(engines + "4.0.xx", "szDatVersion", platform::regSz("4.0.4400"));
    platform.SetRegistryValue(engines + "4.0.xx", "szEngineVer", platform::regSz("4.3.20"));
    platform.SetRegistryValue(engines + "Other", "Unrelated", platform::regSz("x"));
    platform.SetRegistryValue("Software\\McAfee.com\\VirusScan Online", "SourceDisk",
                              platform::regSz("DatVer=4.0.4321,EngineVer=4.2.40,Build=4160,"));
    addUninstall("McAfee", "McAfee VirusScan");
    EXPECT_THAT(list(), ElementsAre("McAfee Engine 4.3.20", "McAfee SuperDAT 4.0.4400", "McAfee VirusScan", kOsLine));
}

// With an empty engine subkey, all three values come from SourceDisk; Build=42 becomes "4.2".
TEST_F(RegisteredSoftware, McAfeeEngineKeyWithoutVersionsFallsBackToVirusScanOnline) {
    platform.AddRegistryKey("Software\\Network Associates\\TVD\\SharedComponents\\VirusScan Engine\\4.0.xx");
    platform.SetRegistryValue("Software\\McAfee.com\\VirusScan Online", "SourceDisk",
                              platform::regSz("Build=42,DatVer=4.0.1,EngineVer=4.2"));
    addUninstall("McAfee", "McAfee VirusScan");
    // EngineVer has no comma after it: its field is empty, and its line is still added.
    EXPECT_THAT(list(), ElementsAre("McAfee Engine ", "McAfee SuperDAT 4.0.1", "McAfee VirusScan 4.2", kOsLine));
}

TEST(McAfeeSourceDisk, FieldsEndAtTheNextCommaMissingTagsAndCommasGiveEmptyFields) {
    // Tags may come in any order among other fields; each value runs up to the next comma.
    const McAfeeSourceDisk all = ParseSourceDisk("Path=X:\\,DatVer=4.0.4321,EngineVer=4.2.40,Build=4160,Lang=fr");
    EXPECT_EQ(all.DatVer, "4.0.4321");
    EXPECT_EQ(all.EngineVer, "4.2.40");
    EXPECT_EQ(all.Build, "4160");
    const McAfeeSourceDisk partial = ParseSourceDisk("DatVer=4.0.4321,Build=4160");
    EXPECT_EQ(partial.DatVer, "4.0.4321");
    EXPECT_EQ(partial.EngineVer, "");
    EXPECT_EQ(partial.Build, "");
}

TEST(McAfeeBuild, APointFollowsEveryCharacterButTheLast) {
    // Each character of the build is followed by a point, except the last one. So one character
    // gives no point, and an empty build gives an empty result.
    EXPECT_EQ(DottedBuild("4160"), "4.1.6.0");
    EXPECT_EQ(DottedBuild("7"), "7");
    EXPECT_EQ(DottedBuild(""), "");
}

TEST_F(RegisteredSoftware, AFailingRegistryEndsTheStep) {
    addUninstall("a", "Some Product");
    platform.Failures["Registry"] = {"EOSError", "Access is denied"};
    // A registry failure is not absorbed: it escapes the listing with its own exception class.
    EXPECT_THROW(list(), EOSError);
}

} // namespace
} // namespace varnolt::agent

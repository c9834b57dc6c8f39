// The in-memory recorded workstation: registry, pack refreshes, failure injection, BIOS area.
#include "platform/profile/ProfilePlatform.h"

#include <gtest/gtest.h>

#include <functional>

#include "shared/Errors.h"

namespace varnolt::platform::profile {
namespace {

TEST(ProfileRegistry, KeysAndValuesIgnoreLetterCaseAndKeepCreationOrder) {
    ProfilePlatform platform;
    // Paths in three letter cases end in the same Uninstall key.
    platform.SetRegistryValue("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Zeta", "DisplayName", regSz("Zeta"));
    platform.AddRegistryKey("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Alpha");
    // The third key's name holds the single bytes 0xC9 and 0xE9.
    platform.SetRegistryValue("software\\microsoft\\windows\\currentversion\\uninstall\\\xC9t\xE9", "", regDword(7));

    Registry& registry = platform.registry();
    const auto uninstall = registry.OpenKeyReadOnly("\\Software\\MICROSOFT\\Windows\\CurrentVersion\\Uninstall\\");
    ASSERT_NE(uninstall, nullptr);
    // Subkeys come back in creation order, not sorted.
    EXPECT_EQ(uninstall->SubKeyNames(), (std::vector<std::string>{"Zeta", "Alpha", "\xC9t\xE9"}));

    const auto zeta = registry.OpenKeyReadOnly("software\\microsoft\\windows\\currentversion\\uninstall\\ZETA");
    ASSERT_NE(zeta, nullptr);
    EXPECT_EQ(zeta->ReadString("displayname"), "Zeta");
    EXPECT_FALSE(zeta->ValueExists("Missing"));
    // A missing value reads as an empty text, with no failure.
    EXPECT_EQ(zeta->ReadString("Missing"), "");

    // Windows-1252 letters fold too: "ÉTÉ" opens "Été"; the default value is the name "".
    const auto ete = registry.OpenKeyReadOnly("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\\xC9T\xC9");
    ASSERT_NE(ete, nullptr);
    EXPECT_EQ(ete->ReadString(""), "7");
    // A dword read as text gives its decimal digits.
    EXPECT_EQ(ete->ReadValue("")->dword(), 7u);

    EXPECT_EQ(registry.OpenKeyReadOnly("Software\\Microsoft\\Nothing"), nullptr);
    // KeyExists on a missing child of an existing key returns false without creating it.
    EXPECT_FALSE(registry.KeyExists("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Alpha\\Sub"));
}

// Which recorded key each view shows: the "Where" value of the key that opens, or "" for none.
TEST(ProfileRegistry, The32BitViewOfA64BitMachineIsTheWow6432NodeSubtree) {
    struct Case {
        bool is64Bit;
        RegRoot root;
        RegView view;
        std::string path;
        std::string where;
    };
    const std::vector<Case> cases = {
        {true, RegRoot::LocalMachine, RegView::Native, "SOFTWARE\\Vendor", "64"},
        {true, RegRoot::LocalMachine, RegView::Bit64, "\\software\\vendor\\", "64"},
        {true, RegRoot::LocalMachine, RegView::Bit32, "SOFTWARE\\Vendor", "32"},
        {true, RegRoot::LocalMachine, RegView::Bit32, "\\Software\\\\vendor", "32"},
        {true, RegRoot::LocalMachine, RegView::Bit32, "SOFTWARE\\Wow6432Node\\Vendor", "32"},
        {true, RegRoot::LocalMachine, RegView::Bit32, "SOFTWARE\\Only64", ""},
        {true, RegRoot::LocalMachine, RegView::Bit32, "SYSTEM\\Shared", "shared"},
        {true, RegRoot::LocalMachine, RegView::Bit32, "SOFTWAREX\\Vendor", ""},
        {true, RegRoot::CurrentUser, RegView::Bit32, "Software\\Vendor", "user"},
        {false, RegRoot::LocalMachine, RegView::Bit32, "SOFTWARE\\Vendor", "64"},
        {false, RegRoot::LocalMachine, RegView::Bit64, "SOFTWARE\\Vendor", "64"},
        {false, RegRoot::CurrentUser, RegView::Native, "SOFTWARE\\Only64", ""},
    };
    // Each case builds a fresh platform with the same four keys and differs only in the machine
    // width and the requested root, view and path.
    for (const Case& c : cases) {
        ProfilePlatform platform;
        platform.Is64Bit = c.is64Bit;
        platform.SetRegistryValue("SOFTWARE\\Vendor", "Where", regSz("64"));
        platform.SetRegistryValue("SOFTWARE\\Only64", "Where", regSz("64 only"));
        platform.SetRegistryValue("SOFTWARE\\Wow6432Node\\Vendor", "Where", regSz("32"));
        platform.SetRegistryValue("SYSTEM\\Shared", "Where", regSz("shared"));
        platform.userRegistryTree().SetValue("Software\\Vendor", "Where", regSz("user"));
        Registry& registry = platform.registry();
        // Only a 64-bit machine has two views.
        EXPECT_EQ(registry.HasTwoViews(), c.is64Bit);
        const auto key = registry.OpenKey(c.root, c.view, c.path);
        // Under the 32-bit view of a 64-bit machine, SOFTWARE is redirected into
        // SOFTWARE\Wow6432Node. A path already naming Wow6432Node is not redirected again.
        // SOFTWARE\Only64 opens nothing rather than falling back to the 64-bit key. SYSTEM is
        // shared by both views. "SOFTWAREX" is not taken as SOFTWARE. CurrentUser reads its own
        // tree. Empty path segments collapse.
        EXPECT_EQ(key ? key->ReadString("Where") : std::string(), c.where) << c.path << " 64-bit " << c.is64Bit;
    }
}

TEST(ProfileRegistry, ReplacingValuesAndDeletingKeys) {
    ProfilePlatform platform;
    RegistryTree& tree = platform.registryTree();
    tree.SetValue("A\\B", "N", regSz("first"));
    // The second write names the same key and value in other letter cases, so it replaces the
    // first.
    tree.SetValue("a\\b", "n", regSz("second"));
    const auto held = platform.registry().OpenKeyReadOnly("A\\B");
    EXPECT_EQ(held->ReadString("N"), "second");

    tree.DeleteValue("A\\B", "N");
    // DeleteValue changes a key already opened through the registry.
    EXPECT_FALSE(held->ValueExists("N")); // an open key sees later changes
    tree.SetValue("A\\B\\C", "X", regSz("x"));
    // Deleting a key removes its subkeys too but leaves its parent.
    tree.DeleteKey("a\\B");
    EXPECT_FALSE(platform.registry().KeyExists("A\\B"));
    EXPECT_FALSE(platform.registry().KeyExists("A\\B\\C"));
    EXPECT_TRUE(platform.registry().KeyExists("A"));
    EXPECT_EQ(held->SubKeyNames(), std::vector<std::string>{"C"}); // a removed key keeps its content
    tree.DeleteKey("Not\\There");                                   // no effect, no failure
}

TEST(ProfileRegistry, MultiStringAndBinaryValues) {
    ProfilePlatform platform;
    // A multi-string is stored as its texts joined by NUL with a final extra NUL. "DELL - 7" (8) +
    // 1 + "Phoenix" (7) + 1 + 1 makes 18 bytes.
    platform.SetRegistryValue("HARDWARE\\DESCRIPTION\\SYSTEM", "SystemBiosVersion", regMultiSz({"DELL - 7", "Phoenix"}));
    const auto key = platform.registry().OpenKeyReadOnly("HARDWARE\\DESCRIPTION\\SYSTEM");
    const auto value = key->ReadValue("SystemBiosVersion");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->type, RegType::MultiString);
    EXPECT_EQ(value->data, std::string("DELL - 7\0Phoenix\0\0", 18));
    // text() of a multi-string returns its first entry.
    EXPECT_EQ(value->text(), "DELL - 7");
}

TEST(ProfileFailures, EveryInjectedOperationRaisesItsClassAndMessage) {
    struct Case {
        std::string operation;
        std::function<void(ProfilePlatform&)> call;
    };
    const std::vector<Case> cases = {
        {"ComputerName", [](ProfilePlatform& p) { p.ComputerName(); }},
        {"Printers", [](ProfilePlatform& p) { p.Printers(); }},
        {"Shares", [](ProfilePlatform& p) { p.Shares(); }},
        {"NetworkResources", [](ProfilePlatform& p) { p.NetworkResources(); }},
        {"InterfaceTable", [](ProfilePlatform& p) { p.InterfaceTable(); }},
        {"CommonFilesFolder", [](ProfilePlatform& p) { p.CommonFilesFolder(); }},
        {"NetworkUserName", [](ProfilePlatform& p) { p.NetworkUserName(); }},
        {"Registry", [](ProfilePlatform& p) { p.registry().OpenKeyReadOnly("SOFTWARE"); }},
        {"Display.Refresh", [](ProfilePlatform& p) { TSystemInfo pack(p.systemInfo()); pack.Display.Refresh(); }},
        {"OperatingSystem.TimeZone",
         [](ProfilePlatform& p) { TSystemInfo pack(p.systemInfo()); pack.OperatingSystem.TimeZone(); }},
        {"Machine.MainBoardSerial",
         [](ProfilePlatform& p) { TSystemInfo pack(p.systemInfo()); pack.Machine.MainBoardSerial(); }},
        {"Network.AdapterCount", [](ProfilePlatform& p) { TSystemInfo pack(p.systemInfo()); pack.Network.AdapterCount(); }},
    };
    // Each operation is called once on a default platform to show it succeeds. It is then called
    // with its failure registered to show the class name and message pass through. Registry
    // failures use "Registry", and pack failures use "Section.Refresh" or "Section.Property".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        ProfilePlatform platform;
        EXPECT_NO_THROW(c.call(platform));
        platform.Failures[c.operation] = {"EOSError", "Access is denied"};
        try {
            c.call(platform);
            ADD_FAILURE() << "no failure raised";
        } catch (const Exception& e) {
            EXPECT_EQ(e.className(), "EOSError");
            EXPECT_EQ(e.message(), "Access is denied");
        }
    }
}

TEST(ProfileFailures, APropertyFailureLeavesTheOtherPropertiesReadable) {
    ProfilePlatform platform;
    platform.PackData.OperatingSystem.TimeZone = "Eastern Standard Time";
    platform.PackData.OperatingSystem.ProductID = "55274-640";
    platform.Failures["OperatingSystem.TimeZone"] = {"EConvertError", "bad zone"};
    TSystemInfo pack(platform.systemInfo());
    // The section's refresh still succeeds although one of its properties is registered to fail.
    pack.OperatingSystem.Refresh();
    EXPECT_EQ(pack.OperatingSystem.ProductID(), "55274-640");
    // The class name of the failure selects the C++ exception type thrown, here EConvertError.
    EXPECT_THROW(pack.OperatingSystem.TimeZone(), EConvertError);
}

TEST(ProfilePack, ARefreshCopiesOnlyItsSubObject) {
    ProfilePlatform platform;
    platform.PackData.CPU.CPUName = "Pentium 4";
    platform.PackData.Display.HorzRes = 1024;
    platform.PackData.Drives.push_back(DriveInfo{'C', DriveType::Fixed, 40000, 1000, "NTFS", "C:"});
    TSystemInfo pack(platform.systemInfo());
    pack.CPU.Refresh();
    EXPECT_EQ(pack.CPU.CPUName(), "Pentium 4");
    // Sections not yet refreshed keep their zero or empty values.
    EXPECT_EQ(pack.Display.HorzRes(), 0);
    EXPECT_EQ(pack.Disk.AvailableDisks(), "");

    pack.Disk.Refresh();
    EXPECT_EQ(pack.Disk.AvailableDisks(), "C");
    // A refresh takes a copy, so later changes to PackData stay invisible until the next refresh.
    platform.PackData.CPU.CPUName = "changed after the refresh";
    EXPECT_EQ(pack.CPU.CPUName(), "Pentium 4");

    platform.Failures["CPU.Refresh"] = {"EOSError", "x"};
    EXPECT_THROW(pack.CPU.Refresh(), EOSError);
    EXPECT_EQ(pack.CPU.CPUName(), "Pentium 4"); // a failed refresh leaves the data as it was
}

TEST(ProfileBiosArea, OnlyThe9xFamilyMapsIt) {
    ProfilePlatform platform;
    // The stored area is 34 bytes with a NUL after its 26-byte text.
    platform.BiosArea[0xFE061] = std::string("Award Modular BIOS v4.51PG\0garbage", 34);
    // On a platform outside the 9x family, here the default one, any read raises EAccessViolation.
    EXPECT_THROW(platform.ReadBiosArea(0xFE061), EAccessViolation); // NT family

    platform.VersionValue = OsVersion{kPlatformWindows9x, 4, 10, 2222, " A "};
    // On the 9x family the read stops at the first NUL, giving the 26 characters before it.
    EXPECT_EQ(platform.ReadBiosArea(0xFE061), "Award Modular BIOS v4.51PG");
    try {
        platform.ReadBiosArea(0xFFFF5);
        FAIL() << "no failure raised";
    } catch (const EAccessViolation& e) {
        // An unmapped address raises EAccessViolation, with the address written as eight
        // hexadecimal digits.
        EXPECT_NE(e.message().find("000FFFF5"), std::string::npos);
    }
}

TEST(ProfilePlatformFacts, ErrorModeMessagesAndDefaults) {
    ProfilePlatform platform;
    // ExchangeErrorMode stores the new mode and returns the one it replaced, starting from 0.
    EXPECT_EQ(platform.ExchangeErrorMode(0x8007), 0u);
    EXPECT_EQ(platform.ExchangeErrorMode(0), 0x8007u);
    EXPECT_EQ(platform.ExecutableVersion(), compiledVersion());
    EXPECT_EQ(compiledVersion(), (FileVersion{2, 7, 0, 0}));
    EXPECT_FALSE(platform.ExecutablePath().empty());

    ::testing::internal::CaptureStdout();
    // The message is printed to stdout without its caption. Each \r becomes \n, the byte 0xE9
    // becomes its two-byte UTF-8 form, and a final newline is added.
    platform.ShowMessage("Dozuvezad / Censagent", "Censagent\t[directory]\r\rline \xE9");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Censagent\t[directory]\n\nline \xC3\xA9\n");
    ASSERT_EQ(platform.ShownMessages.size(), 1u);
    // Caption and text are also kept in ShownMessages, in the order shown.
    EXPECT_EQ(platform.ShownMessages[0].first, "Dozuvezad / Censagent");
}

} // namespace
} // namespace varnolt::platform::profile

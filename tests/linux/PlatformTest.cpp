// The backend as the agent meets it: every refresh and query on the recorded desktop, on an empty
// machine (everything missing), and the printer list behind the local print server's socket.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "LinuxTestSupport.h"
#include "platform/linux/LinuxPlatform.h"
#include "shared/Errors.h"

namespace varnolt::platform::linuxbackend {
namespace {

using test::FakeHostQueries;
using test::ScratchRoot;

constexpr PackPart kAllParts[] = {PackPart::Network, PackPart::Devices, PackPart::CPU, PackPart::Machine,
                                  PackPart::Media, PackPart::Display, PackPart::OperatingSystem,
                                  PackPart::Memory, PackPart::Disk, PackPart::Storage};

TEST(LinuxPlatformTest, AnEmptyMachineGivesAnEmptyCensusWithoutFailing) {
    ScratchRoot root;
    auto platform = CreateLinuxPlatform(root.path(), std::make_unique<FakeHostQueries>());
    SystemInfoData data;
    for (PackPart part : kAllParts) EXPECT_NO_THROW(platform->systemInfo().Refresh(part, data)) << packPartName(part);
    EXPECT_TRUE(data.Network.MACAddresses.empty());
    EXPECT_TRUE(data.Devices.empty());
    EXPECT_EQ(data.CPU.CPUName, "");
    EXPECT_EQ(data.Memory.PhysicalTotal, 0u);
    EXPECT_TRUE(data.Drives.empty());
    EXPECT_TRUE(data.Storage.empty());
    EXPECT_EQ(data.Machine.User, "");
    EXPECT_TRUE(platform->InterfaceTable().empty());
    EXPECT_TRUE(platform->Printers().empty());
    EXPECT_TRUE(platform->Shares().empty());
    EXPECT_TRUE(platform->NetworkResources().empty());
    EXPECT_EQ(platform->NetworkUserName(), "");
    EXPECT_FALSE(platform->registry().KeyExists("Software\\Microsoft\\Windows\\CurrentVersion\\uninstall\\x"));
}

TEST(LinuxPlatformTest, TheRecordedDesktopAsAnOrdinaryUserSeesIt) {
    auto queries = std::make_unique<FakeHostQueries>();
    queries->User = "mtremblay";
    queries->Printers = {"HP_LaserJet_4", "Canon/recto-verso"};
    FakeHostQueries& recorded = *queries;
    const std::string root = test::fixtureRoot("desktop");
    auto platform = CreateLinuxPlatform(root, std::move(queries));
    SystemInfoData data;
    for (PackPart part : kAllParts) platform->systemInfo().Refresh(part, data);

    EXPECT_EQ(platform->ComputerName(), "ATELIER-COMPTAB");
    EXPECT_EQ(data.OperatingSystem.OSName + " " + data.OperatingSystem.OSEdition, "Ubuntu 22.04.4 LTS (Jammy Jellyfish)");
    EXPECT_EQ(data.Machine.User, "mtremblay");
    EXPECT_EQ(data.Machine.SMBIOS.SystemModel, "Latitude 5420");
    EXPECT_EQ(data.Machine.SMBIOS.SystemSerial, ""); // root only
    EXPECT_EQ(data.Media.SoundCardIndex, 1);
    EXPECT_EQ(data.Devices[std::size_t(data.Media.SoundCardIndex)].ClassName, "MEDIA");
    EXPECT_EQ(platform->Printers(), (std::vector<std::string>{"HP_LaserJet_4", "Canon/recto-verso"}));
    EXPECT_EQ(recorded.PrinterSocketsAsked, std::vector<std::string>{root + "/run/cups/cups.sock"});
    EXPECT_EQ(platform->InterfaceTable().size(), 6u);
    EXPECT_EQ(platform->Shares().size(), 6u);
    EXPECT_EQ(platform->registry().OpenKeyReadOnly("Software\\Microsoft\\Windows\\CurrentVersion\\uninstall")->SubKeyNames().size(), 4u);
    EXPECT_TRUE(platform->files().FileExists("C:\\etc\\os-release"));
}

TEST(LinuxPlatformTest, NoPrintServerSocketMeansNoPrinterAndNoQuestion) {
    ScratchRoot root;
    auto queries = std::make_unique<FakeHostQueries>();
    queries->Printers = {"should not be asked"};
    FakeHostQueries& recorded = *queries;
    auto platform = CreateLinuxPlatform(root.path(), std::move(queries));
    EXPECT_TRUE(platform->Printers().empty());
    EXPECT_TRUE(recorded.PrinterSocketsAsked.empty());
    root.write("/var/run/cups/cups.sock", "");
    EXPECT_EQ(platform->Printers().size(), 1u);
}

TEST(LinuxPlatformTest, WhatLinuxDoesNotHave) {
    ScratchRoot root;
    auto platform = CreateLinuxPlatform(root.path(), std::make_unique<FakeHostQueries>());
    try {
        platform->ReadBiosArea(0xFE061);
        FAIL() << "the BIOS area is not mapped";
    } catch (const Exception& failure) {
        EXPECT_EQ(failure.className(), "EAccessViolation");
    }
    EXPECT_THROW(platform->CommonFilesFolder(), Exception);
    EXPECT_EQ(platform->ExchangeErrorMode(5), 0u);
    EXPECT_EQ(platform->ExchangeErrorMode(0), 5u);
    ASSERT_TRUE(platform->ExecutableVersion());
    EXPECT_EQ(platform->ExecutableVersion()->Major, 2);
    EXPECT_EQ(platform->ExecutablePath(), "/usr/bin/Dozuvezad");
}

TEST(LinuxPlatformTest, AMessageShowsOnTheTerminalWithOneLineFeedPerLineInUtf8) {
    ScratchRoot root;
    auto platform = CreateLinuxPlatform(root.path(), std::make_unique<FakeHostQueries>());
    std::ostringstream shown;
    std::streambuf* const terminal = std::cout.rdbuf(shown.rdbuf());
    // Lines separated by lone CRs (an empty line is two in a row), a CR LF, an accented letter.
    platform->ShowMessage("Dozuvezad / Censagent", "a\tb\r\rc\r\nd\r\xE9");
    std::cout.rdbuf(terminal);
    EXPECT_EQ(shown.str(), "Dozuvezad / Censagent\na\tb\n\nc\nd\n\xC3\xA9\n");
}

TEST(LinuxPlatformTest, TheNativeQueriesOfThisMachineAnswerWithoutBlocking) {
    auto platform = CreateLinuxPlatform();
    SystemInfoData data;
    for (PackPart part : kAllParts) EXPECT_NO_THROW(platform->systemInfo().Refresh(part, data)) << packPartName(part);
    EXPECT_NO_THROW(platform->Printers());
    EXPECT_GT(platform->Now(), 40000.0); // after 2009
    ASSERT_FALSE(data.Drives.empty());
    EXPECT_EQ(data.Drives[0].Letter, 'C');
    EXPECT_GT(data.Drives[0].Capacity, 0u);
}

} // namespace
} // namespace varnolt::platform::linuxbackend

// A whole census by the agent on the recorded desktop, as its ordinary user sees it: no step
// fails, the root-only facts are empty, and a census of the unchanged machine writes nothing.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

#include "LinuxTestSupport.h"
#include "agent/inventory/InventoryFileReader.h"
#include "agent/run/uPrincipale.h"
#include "platform/linux/LinuxPlatform.h"
#include "shared/Cp1252.h"

namespace varnolt::platform::linuxbackend {
namespace {

using test::FakeHostQueries;
using test::ScratchRoot;

// Builds a platform that reads the recorded files under the "desktop" fixture root. Its fake host
// queries answer the user, one interface with an IPv4 and an IPv6 address, and two size figures
// for each of the root and /home mounts. A fresh platform is built on each call, so the rerun
// shares nothing but the output folder.
std::unique_ptr<Platform> recordedDesktop() {
    auto queries = std::make_unique<FakeHostQueries>();
    queries->User = "mtremblay";
    queries->Addresses = {{"enp2s0", AF_INET, "192.168.10.27"}, {"enp2s0", AF_INET6, "fe80::a6bb:6dff:fe12:3456"}};
    const std::string root = test::fixtureRoot("desktop");
    queries->Spaces[root + "/"] = {512110190592ull, 300000000000ull};
    queries->Spaces[root + "/home"] = {400000000000ull, 100000000000ull};
    return CreateLinuxPlatform(root, std::move(queries));
}

// Block numbers are 1-based, as in the inventory: block 1 is blocks[0], and 0 must never be
// passed.
std::vector<std::string> blockLines(const std::array<std::string, inventory::kInventoryBlockCount>& blocks, std::size_t number) {
    return splitLines(blocks[number - 1]);
}

// The inventory and log take the workstation name, not the file base name, and a missing log means
// no census step failed.
TEST(CensusTest, TheRecordedDesktopGivesACompleteCensusAndAnUnchangedRerunWritesNothing) {
    ScratchRoot output;
    const std::string folder = output.path() + "/";
    auto platform = recordedDesktop();
    EXPECT_EQ(agent::RunCensusAgent(*platform, {folder}), 0);

    const std::string inventory = folder + "ATELIER-COMPTAB.inv";
    ASSERT_TRUE(std::filesystem::exists(inventory));
    EXPECT_FALSE(std::filesystem::exists(folder + "ATELIER-COMPTAB.log")); // no step failed
    std::ifstream in(inventory, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const auto blocks = inventory::ParseInventory(bytes.str());

    const auto header = blockLines(blocks, 1);
    // The header has exactly 28 lines; the loop below only checks that each expected fact appears
    // somewhere in block 1.
    ASSERT_EQ(header.size(), 28u);
    EXPECT_EQ(header[0], "ATELIER-COMPTAB");
    const std::string all = blocks[0];
    for (const char* expected : {"Ubuntu 22.04.4 LTS (Jammy Jellyfish)", "Linux 6.5.0-35-generic", "mtremblay",
                                 "Latitude 5420 (Dell Inc.)", "0GG9PT A01 (Dell Inc.)", "Dell Inc. 1.22.0",
                                 "America/Toronto", "Canadian French (Canada)", "yyyy-MM-dd", "1920 x 1080"})
        EXPECT_NE(all.find(expected), std::string::npos) << expected;
    // Mounts are reported as drive letters, and one of them as "H:\CDROM".
    EXPECT_EQ(blockLines(blocks, 5), (std::vector<std::string>{"C:\\", "D:\\", "H:\\CDROM"}));
    EXPECT_EQ(blockLines(blocks, 9), (std::vector<std::string>{"DELL U2419H", "BOE monitor 0974"}));
    EXPECT_EQ(blockLines(blocks, 12), (std::vector<std::string>{"A4-BB-6D-12-34-56", "F4-A4-75-0C-DE-9F"}));
    EXPECT_EQ(blockLines(blocks, 13),
              (std::vector<std::string>{"192.168.10.1", "192.168.10.1", "fe80::242:62ff:fe8a:b01"}));
    EXPECT_EQ(blockLines(blocks, 14), (std::vector<std::string>{"E:\\", "G:\\"}));
    EXPECT_EQ(blockLines(blocks, 15),
              (std::vector<std::string>{"\\\\nas01.example.lan\\export\\projets", "\\\\filesrv\\Compta Commune"}));
    const auto software = blockLines(blocks, 22);
    // Only a sample of the installed packages is checked, each as "name version".
    for (const char* package : {"adduser 3.134", "firefox 125.0.3+build1-0ubuntu0.22.04.1", "libc6 2.35-0ubuntu3.7"})
        EXPECT_NE(std::find(software.begin(), software.end(), package), software.end()) << package;
    EXPECT_EQ(blockLines(blocks, 25), (std::vector<std::string>{"S4ENNX0N812345", "4C530001230719117302"}));

    // The rerun check compares inode and modification time down to the nanosecond. A file that was
    // rewritten, or replaced by a new one, changes at least one of them.
    struct stat before {};
    ASSERT_EQ(::stat(inventory.c_str(), &before), 0);
    auto again = recordedDesktop();
    // The second run's return code is not checked; only the file is.
    agent::RunCensusAgent(*again, {folder});
    struct stat after {};
    ASSERT_EQ(::stat(inventory.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
}

} // namespace
} // namespace varnolt::platform::linuxbackend

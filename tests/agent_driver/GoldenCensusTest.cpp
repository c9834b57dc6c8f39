// Whole censuses of the sample profiles with the agent's own steps: the inventory file byte for byte
// against the golden files, the rewrite rules, MAC mode naming, and the guard of every step.
//
// The golden files live in golden/<profile>.inv (and .log when the census records failures). After
// an intended change of the census, regenerate them with UPDATE_GOLDEN=1 and review the difference
// (invdump shows it readably) before committing.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "DriverFixtures.h"
#include "agent/inventory/InventoryFileReader.h"
#include "agent/run/uPrincipale.h"
#include "platform/profile/ProfilePlatform.h"

namespace varnolt::agent {
namespace {

using namespace inventory;
using platform::profile::ProfilePlatform;
using test::ScratchFolder;
using test::fileExists;
using test::logEntries;
using test::readFile;

const std::string kProfiles = VARNOLT_PROFILES_DIR;
const std::string kGolden = VARNOLT_GOLDEN_DIR;

bool updatingGolden() {
    const char* update = std::getenv("UPDATE_GOLDEN");
    return update != nullptr && std::string(update) == "1";
}

class GoldenCensus : public ::testing::Test {
protected:
    std::unique_ptr<ProfilePlatform> load(const std::string& profile) {
        auto platform = ProfilePlatform::Load(kProfiles + "/" + profile);
        std::filesystem::create_directories(folder / "bin");
        platform->ExePathValue = folder / "bin/Dozuvezad";
        return platform;
    }
    int census(ProfilePlatform& platform, std::vector<std::string> params = {}) {
        params.push_back(out());
        return RunCensusAgent(platform, params);
    }
    std::string out() const {
        std::filesystem::create_directories(folder / "out");
        return folder / "out/";
    }

    ScratchFolder folder;
};

// The file in the output folder, or "" when there is none; compared with (or written to) the golden
// file of the same extension.
void expectGolden(const std::string& produced, const std::string& golden) {
    const bool exists = fileExists(produced);
    if (updatingGolden()) {
        std::filesystem::remove(golden);
        if (exists) std::filesystem::copy_file(produced, golden);
        return;
    }
    ASSERT_EQ(exists, fileExists(golden)) << produced << " against " << golden;
    if (exists) {
        EXPECT_TRUE(readFile(produced) == readFile(golden)) << produced << " differs from " << golden;
    }
}

TEST_F(GoldenCensus, EachSampleProfileGivesItsGoldenInventoryFileAndLog) {
    for (const std::string profile : {"xp-workstation", "win98-machine", "win10-workstation", "win11-workstation"}) {
        SCOPED_TRACE(profile);
        auto platform = load(profile);
        const std::string base = out() + platform->ComputerNameValue;
        EXPECT_EQ(census(*platform), 0);
        expectGolden(base + ".inv", kGolden + "/" + profile + ".inv");
        expectGolden(base + ".log", kGolden + "/" + profile + ".log");
        ParseInventory(readFile(base + ".inv")); // always 25 sound blocks
    }
}

TEST_F(GoldenCensus, OnlyTheFreeSpaceChangedLeavesTheFileUntouchedAndAnotherChangeRewritesIt) {
    auto platform = load("xp-workstation");
    const std::string inv = out() + platform->ComputerNameValue + ".inv";
    folder.write("out/" + platform->ComputerNameValue + ".LGI", "older agent");
    census(*platform);
    EXPECT_FALSE(fileExists(out() + platform->ComputerNameValue + ".LGI"));
    const std::string first = readFile(inv);
    const auto stamp = std::filesystem::last_write_time(inv) - std::chrono::hours(1);
    std::filesystem::last_write_time(inv, stamp);

    bool freeSpaceChanged = false;
    for (auto& drive : platform->PackData.Drives)
        if (drive.Type == platform::DriveType::Fixed) {
            drive.FreeSpace -= 3ull * 1024 * 1024 * 1024;
            freeSpaceChanged = true;
        }
    ASSERT_TRUE(freeSpaceChanged) << "the profile needs a fixed drive";
    census(*platform);
    EXPECT_EQ(readFile(inv), first);
    EXPECT_EQ(std::filesystem::last_write_time(inv), stamp);

    platform->PackData.Network.IPAddresses = {"192.168.1.99"};
    census(*platform);
    const auto texts = ParseInventory(readFile(inv));
    EXPECT_EQ(BlockLines(texts[10]), TextList{"192.168.1.99"});
    EXPECT_NE(texts[6], ParseInventory(first)[6]); // the new free space is in the new file
    EXPECT_NE(std::filesystem::last_write_time(inv), stamp);
}

// A registered organisation typed on two lines and an adapter with two gateways: the organisation
// keeps its one line (the time zone stays on the next), and an unchanged workstation writes nothing.
TEST_F(GoldenCensus, LineBreaksInTheCensusNeitherMoveLinesNorRewriteAnUnchangedFile) {
    auto platform = load("xp-workstation");
    platform->PackData.OperatingSystem.RegisteredOrg = "Cabinet Gagnon\r\nDivision Nord";
    ASSERT_FALSE(platform->PackData.Network.Adapters.empty());
    platform->PackData.Network.Adapters[0].Gateway_IPAddress = {"192.168.0.1", "192.168.0.254"};
    const std::string inv = out() + platform->ComputerNameValue + ".inv";
    census(*platform);
    const std::string first = readFile(inv);
    const auto texts = ParseInventory(first);
    const TextList header = BlockLines(texts[0]);
    ASSERT_EQ(header.size(), 28u);
    EXPECT_EQ(header[20], "Cabinet Gagnon Division Nord");
    EXPECT_EQ(header[21], platform->PackData.OperatingSystem.TimeZone);
    EXPECT_EQ(BlockLines(texts[12]), (TextList{"192.168.0.1", "192.168.0.254"}));

    const auto stamp = std::filesystem::last_write_time(inv) - std::chrono::hours(1);
    std::filesystem::last_write_time(inv, stamp);
    census(*platform);
    EXPECT_EQ(readFile(inv), first);
    EXPECT_EQ(std::filesystem::last_write_time(inv), stamp);
}

TEST_F(GoldenCensus, MacModeNamesTheFilesAfterTheFirstMacAddress) {
    auto platform = load("xp-workstation");
    platform->PackData.Network.MACAddresses = {"00-0C-29-AB-CD-EF", "00-0D-56-3A-7F-12"};
    platform->Failures["Display.Refresh"] = {"EOSError", "Display refresh failed"};
    census(*platform, {"/Mac"});
    EXPECT_TRUE(fileExists(out() + "000C29ABCDEF.inv"));
    EXPECT_FALSE(fileExists(out() + platform->ComputerNameValue + ".inv"));
    const auto log = logEntries(out() + "000C29ABCDEF.log", platform->ComputerNameValue);
    EXPECT_EQ(log.at("ErrVideo"),
              "2700 Erreur lors de la recherche de cartes vid\xE9o Display refresh failed Exception Class = EOSError");
    EXPECT_EQ(BlockLines(ParseInventory(readFile(out() + "000C29ABCDEF.inv"))[0]).front(),
              platform->ComputerNameValue);
}

// Failures injected into the recorded workstation, each of which makes exactly one census step fail.
TEST_F(GoldenCensus, AnInjectedFailureGivesItsStepsRecordAndTheCensusGoesOn) {
    const struct {
        const char* operation;
        const char* key;
    } cases[] = {
        {"Network.Refresh", "ErrMAC"},
        {"Devices.Refresh", "ErrDrives"},
        {"Storage.Refresh", "ErrPhysicalDrives"},
        {"Machine.Refresh", "ErrOSSpe"},
        {"CPU.Frequency", "ErrCpuSpeed"},
        {"Media.Refresh", "ErrSon"},
        {"Display.Refresh", "ErrVideo"},
        {"Display.Memory", "ErrVidRam"},
        {"Machine.MainBoardModel", "ErrMother"},
        {"Machine.MainBoardSerial", "ErrSerial"},
        {"Machine.SystemModel", "ErrModel"},
        {"Machine.SystemSerial", "ErrModelSerial"},
        {"Network.IPAddresses", "ErrIP"},
        {"Network.AdapterCount", "ErrGate"},
        {"Machine.User", "ErrUser"},
        {"Memory.Refresh", "ErrRam"},
        {"Printers", "ErrPrinter"},
        {"Machine.MemoryModules", "ErrSlot"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        auto platform = load("xp-workstation");
        platform->Failures[c.operation] = {"EOSError", "injected"};
        const std::string base = out() + platform->ComputerNameValue;
        std::filesystem::remove(base + ".inv");
        census(*platform);
        const auto log = logEntries(base + ".log", platform->ComputerNameValue);
        ASSERT_EQ(log.size(), 1u) << (log.empty() ? "no record" : log.begin()->first);
        EXPECT_EQ(log.begin()->first, c.key);
        EXPECT_TRUE(log.begin()->second.ends_with(" injected Exception Class = EOSError")) << log.begin()->second;
        // The last step still ran: the software list is there.
        EXPECT_FALSE(BlockLines(ParseInventory(readFile(base + ".inv"))[21]).empty());
    }
}

// A source of the software list that fails on the recorded workstation: the step still records
// "ErrLogi" (the first failure's record when several fail), and block 22 keeps what every other
// source found, and what the failing source found before it failed.
struct SoftwareFailureCase {
    const char* What;
    std::function<void(ProfilePlatform&, const std::string& out)> Break;
    TextList Missing;                  // the lines of the golden block 22 that the census loses
    std::vector<std::string> LogKeys;  // the records of the run, sorted
    std::string SoftwareRecordEnd;     // how the "ErrLogi" record ends, when there is one
};

const std::string kOffice2003Registration = "SOFTWARE\\Microsoft\\Office\\11.0\\Registration\\";
const std::string kOffice2003Product = kOffice2003Registration + "{90110409-6000-11D3-8CFE-0150048383C9}";
const std::string kOfficeKeyLine = "Microsoft Office Product Key : KQ3XB-MPY7H-T2RJC-8W6DG-V9F4Y";
const std::string kOsLine = "Microsoft Windows XP Professional Service Pack 2";

void removeOfficeProduct(ProfilePlatform& platform, const std::string&) {
    platform.registryTree().DeleteKey(kOffice2003Product);
}
void writeCountThatIsNoNumber(ProfilePlatform&, const std::string& out) {
    std::ofstream(out + "Dozuvezad.ini", std::ios::binary) << "[ManualSoftwareCount]\r\nCount=two\r\n";
}

TEST_F(GoldenCensus, AFailingSoftwareSourceIsRecordedAndTheOtherSourcesStayInTheList) {
    const TextList golden = BlockLines(ParseInventory(readFile(kGolden + "/xp-workstation.inv"))[21]);
    const SoftwareFailureCase cases[] = {
        {"nothing fails", [](ProfilePlatform&, const std::string&) {}, {}, {}, ""},
        {"Office registration key without subkeys", removeOfficeProduct, {kOfficeKeyLine}, {"ErrLogi"},
         " List index out of bounds (0) Exception Class = EStringListError"},
        {"special-software count that is not a number", writeCountThatIsNoNumber, {}, {"ErrLogi"},
         " Exception Class = EConvertError"},
        // The header's OS name falls back on the version table; the software line has no fallback.
        {"operating-system name that cannot be read",
         [](ProfilePlatform& platform, const std::string&) {
             platform.Failures["OperatingSystem.OSName"] = {"EOSError", "injected"};
         },
         {kOsLine}, {"ErrLogi"}, " injected Exception Class = EOSError"},
        {"two sources fail: the first one's record",
         [](ProfilePlatform& platform, const std::string& out) {
             removeOfficeProduct(platform, out);
             writeCountThatIsNoNumber(platform, out);
         },
         {kOfficeKeyLine}, {"ErrLogi"}, " List index out of bounds (0) Exception Class = EStringListError"},
    };
    for (const SoftwareFailureCase& c : cases) {
        SCOPED_TRACE(c.What);
        ScratchFolder scratch;
        auto platform = ProfilePlatform::Load(kProfiles + "/xp-workstation");
        platform->ExePathValue = scratch / "Dozuvezad";
        const std::string output = scratch.dir();
        c.Break(*platform, output);
        RunCensusAgent(*platform, {output});

        TextList expected;
        for (const std::string& line : golden) {
            if (std::find(c.Missing.begin(), c.Missing.end(), line) == c.Missing.end()) expected.push_back(line);
        }
        ASSERT_EQ(golden.size() - expected.size(), c.Missing.size()) << "the golden list lacks a missing line";
        const std::string base = output + platform->ComputerNameValue;
        EXPECT_EQ(BlockLines(ParseInventory(readFile(base + ".inv"))[21]), expected);

        const auto log = logEntries(base + ".log", platform->ComputerNameValue);
        std::vector<std::string> keys;
        for (const auto& entry : log) keys.push_back(entry.first);
        EXPECT_EQ(keys, c.LogKeys);
        if (log.count("ErrLogi")) {
            EXPECT_TRUE(log.at("ErrLogi").starts_with("2700 Erreur lors de la recherche des logiciels "));
            EXPECT_TRUE(log.at("ErrLogi").ends_with(c.SoftwareRecordEnd)) << log.at("ErrLogi");
        }
    }
}

} // namespace
} // namespace varnolt::agent

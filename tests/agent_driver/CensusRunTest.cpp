// Whole census runs of the driver on a recorded workstation, with census steps of the test's own
// that log their turn and fail on demand: the order, the guards, the log's life, the names of the
// files, the command line's effects, and the failures that escape the census.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <unistd.h>

#include "DriverFixtures.h"
#include "agent/inventory/InventoryFileReader.h"
#include "agent/run/HelpText.h"
#include "agent/run/StepMessages.h"
#include "agent/run/uPrincipale.h"
#include "platform/profile/ProfilePlatform.h"
#include "shared/Errors.h"

namespace varnolt::agent {
namespace {

using namespace inventory;
using test::ScratchFolder;
using test::fileExists;
using test::logEntries;
using test::readFile;
using Entries = std::map<std::string, std::string>;

// The twenty-four census steps in the agent's order, after the MAC step. The software block of a
// run's inventory is checked against this list.
const std::vector<std::string> kStepKeys = {
    "ErrOS",     "ErrOSInfo", "ErrCpu",   "ErrDrives", "ErrPhysicalDrives", "ErrOSSpe",   "ErrMoni",    "ErrSon",
    "ErrVideo",  "ErrVidRam", "ErrMother", "ErrSerial", "ErrModel",         "ErrModelSerial", "ErrIP", "ErrGate",
    "ErrUser",   "ErrSouris", "ErrClaviers", "ErrShares", "ErrRam",         "ErrPrinter", "ErrSlot",    "ErrLogi"};

// The log value a failing test step leaves: the stamp, the step's message, the thrown text and the
// exception class. For "ErrCpu" with stamp "2700" it is "2700" + StepMessage("ErrCpu") + " boom
// Exception Class = EOSError".
std::string failureRecord(const std::string& key, const std::string& stamp = "2700") {
    return stamp + std::string(StepMessage(key)) + " boom Exception Class = EOSError";
}

// Each test gets a fresh scratch folder. The recorded executable lives in its bin subfolder, so
// files written beside the executable land in bin. The error mode starts at 1 so tests can see
// that the census restores it.
class CensusRun : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directory(folder / "bin");
        platform.ExePathValue = folder / "bin/Dozuvezad";
        platform.ErrorModeValue = 1;
    }

    // The trailing slash lets file names be appended directly, as in bin() + "PC01.inv".
    std::string bin() const { return folder / "bin/"; }

    // The agent's own keys and order, with steps that note their turn, fill one line each of the
    // software list, and raise when their key is `failingKey`.
    CensusProgram program() {
        CensusProgram p = AgentCensusProgram();
        // The MAC step stores macAddresses in the record, so a test sets the addresses that MAC
        // mode names its files after by changing macAddresses before census().
        p.MacStep.Run = [this](CensusContext& ctx) {
            ran.push_back("ErrMAC");
            if (failingKey == "ErrMAC") throw EOSError("boom");
            ctx.Record.MACAddresses = macAddresses;
        };
        for (CensusStep& step : p.Steps)
            step.Run = [this, key = step.Key](CensusContext& ctx) {
                ran.push_back(key);
                errorModes.push_back(platform.ErrorModeValue);
                if (key == failingKey) throw EOSError("boom");
                ctx.Record.Software.push_back(key);
            };
        return p;
    }

    // Each call builds a new form and runs the whole census in FormCreate. Several calls in one
    // test are therefore separate runs over the same folder, each seeing what the earlier ones
    // left on disk.
    AgentExitCode census(const std::vector<std::string>& params) {
        TfrmInventaire form(platform, params, kApplicationTitle, stamp, program());
        form.FormCreate();
        return form.ExitCode();
    }

    ScratchFolder folder;
    platform::profile::ProfilePlatform platform;
    // Prefixed to every record; a test sets it empty to model a program without a version
    // resource.
    std::string stamp = "2700";
    // Empty means no step fails.
    std::string failingKey;
    // In MAC mode the first address names the files: with its hyphens dropped it gives
    // 000C29ABCDEF.
    TextList macAddresses{"00-0C-29-AB-CD-EF", "00-50-56-00-00-01"};
    std::vector<std::string> ran;
    std::vector<unsigned> errorModes;
};

// Checks the real program's table, not the fixture's steps.
TEST_F(CensusRun, TheAgentRunsTheMacStepThenItsTwentyFourStepsInOrder) {
    const CensusProgram agent = AgentCensusProgram();
    EXPECT_EQ(agent.MacStep.Key, "ErrMAC");
    std::vector<std::string> keys;
    for (const auto& step : agent.Steps) keys.push_back(step.Key);
    EXPECT_EQ(keys, kStepKeys);
}

// In the parsed inventory, block 11 holds the MAC addresses and block 21 the software lines that
// the fixture's steps wrote.
TEST_F(CensusRun, WithoutParametersTheFilesGoBesideTheExecutableAndAClearRunLeavesNoLog) {
    census({});
    std::vector<std::string> expectedRun{"ErrMAC"};
    expectedRun.insert(expectedRun.end(), kStepKeys.begin(), kStepKeys.end());
    EXPECT_EQ(ran, expectedRun);
    EXPECT_TRUE(fileExists(bin() + "PC01.inv"));
    EXPECT_FALSE(fileExists(bin() + "PC01.log"));
    const auto texts = ParseInventory(readFile(bin() + "PC01.inv"));
    EXPECT_EQ(BlockLines(texts[11]), macAddresses);
    EXPECT_EQ(BlockLines(texts[21]), kStepKeys);
}

// Each pass makes exactly one of the 25 keys fail. For "ErrMAC", std::erase removes nothing from
// the software list, since only the 24 steps write software lines.
TEST_F(CensusRun, AFailingStepGivesExactlyItsRecordAndTheNextStepsStillRun) {
    std::vector<std::string> everyKey{"ErrMAC"};
    everyKey.insert(everyKey.end(), kStepKeys.begin(), kStepKeys.end());
    for (const std::string& key : everyKey) {
        SCOPED_TRACE(key);
        failingKey = key;
        ran.clear();
        std::filesystem::remove(bin() + "PC01.log");
        census({});
        EXPECT_EQ(ran, everyKey);
        EXPECT_EQ(logEntries(bin() + "PC01.log", "PC01"), (Entries{{key, failureRecord(key)}}));
        TextList software = kStepKeys;
        std::erase(software, key);
        EXPECT_EQ(BlockLines(ParseInventory(readFile(bin() + "PC01.inv"))[21]), software);
    }
}

// Only the 24 steps note the error mode, so the MAC step is outside this check. Afterwards the
// mode set in SetUp, 1, is back.
TEST_F(CensusRun, TheStepsRunUnderErrorMode8007AndTheSavedModeComesBack) {
    census({});
    EXPECT_EQ(errorModes, std::vector<unsigned>(kStepKeys.size(), kCensusErrorMode));
    EXPECT_EQ(platform.ErrorModeValue, 1u);
}

// The old log is named "pc01.Log" while the computer name is "Pc01". The listing of exactly two
// files proves the old log was removed, not left beside the new "Pc01.log".
TEST_F(CensusRun, ThePreviousLogIsDeletedUnderTheUpperCaseBaseNameWhateverItsCaseOnDisk) {
    platform.ComputerNameValue = "Pc01";
    folder.write("bin/pc01.Log", "[Pc01]\r\nErrOS=old\r\n");
    failingKey = "ErrCpu";
    census({});
    EXPECT_EQ(logEntries(bin() + "Pc01.log", "Pc01"), (Entries{{"ErrCpu", failureRecord("ErrCpu")}}));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(bin())) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Pc01.inv", "Pc01.log"}));
}

// With the MAC step failing there is no address, so even with /Mac the files keep the workstation
// name. The old ErrOS entry is gone because the run starts a fresh log.
TEST_F(CensusRun, AFailingMacStepStartsAFreshLogAndKeepsTheWorkstationNameInMacMode) {
    folder.write("bin/PC01.log", "[PC01]\r\nErrOS=old\r\n");
    failingKey = "ErrMAC";
    census({"/Mac"});
    EXPECT_EQ(logEntries(bin() + "PC01.log", "PC01"), (Entries{{"ErrMAC", failureRecord("ErrMAC")}}));
    EXPECT_TRUE(fileExists(bin() + "PC01.inv"));
}

// folder.names() holding only "bin" shows the directory parameter was used and nothing was written
// outside it. The log file takes the address's name, but its section and the inventory's first
// line keep the workstation name.
TEST_F(CensusRun, MacModeNamesTheFilesAfterTheFirstAddressAndTheLogKeepsTheWorkstationSection) {
    failingKey = "ErrVideo";
    census({"-MAC", folder / "bin"});
    EXPECT_EQ(folder.names(), std::vector<std::string>{"bin"});
    EXPECT_TRUE(fileExists(bin() + "000C29ABCDEF.inv"));
    EXPECT_FALSE(fileExists(bin() + "PC01.inv"));
    EXPECT_EQ(logEntries(bin() + "000C29ABCDEF.log", "PC01"), (Entries{{"ErrVideo", failureRecord("ErrVideo")}}));
    EXPECT_EQ(BlockLines(ParseInventory(readFile(bin() + "000C29ABCDEF.inv"))[0]).front(), "PC01");
}

// "00:0c:29-AB:CD:EF" loses its colons and hyphens but keeps its letter case, giving
// "000c29ABCDEF". With no address at all, MAC mode falls back to "PC01".
TEST_F(CensusRun, MacModeBaseNameDropsColonsAndHyphensAndWithoutAddressStaysTheWorkstationName) {
    macAddresses = {"00:0c:29-AB:CD:EF"};
    census({"/mac"});
    EXPECT_TRUE(fileExists(bin() + "000c29ABCDEF.inv"));
    macAddresses.clear();
    census({"/mac"});
    EXPECT_TRUE(fileExists(bin() + "PC01.inv"));
}

// Parameters are applied in order: /mac and the out folder are taken, /HELP is invalid and stops
// the line, so /? is never reached. The record joins the existing log in out and keeps its ErrOS
// entry. An empty bin and no shown message confirm that neither a census nor the help ran.
TEST_F(CensusRun, AnInvalidParameterAddsErrParamToThePreviousLogAndTakesNoCensus) {
    std::filesystem::create_directory(folder / "out");
    folder.write("out/PC01.log", "[PC01]\r\nErrOS=old\r\n");
    EXPECT_EQ(census({"/mac", folder / "out", "/HELP", "/?"}), AgentExitCode::InvalidParameter);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(logEntries(folder / "out/PC01.log", "PC01"),
              (Entries{{"ErrOS", "old"}, {"ErrParam", "2700 Param\xE8tre invalide"}}));
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"bin", "out"}));
    EXPECT_TRUE(std::filesystem::is_empty(folder / "bin"));
    EXPECT_TRUE(platform.ShownMessages.empty());
}

// The missing folder is never applied, so the output directory stays beside the executable and the
// record lands in bin.
TEST_F(CensusRun, AMissingDirectoryIsInvalidAndItsRecordGoesBesideTheExecutable) {
    EXPECT_EQ(census({folder / "missing"}), AgentExitCode::InvalidParameter);
    EXPECT_EQ(logEntries(bin() + "PC01.log", "PC01"), (Entries{{"ErrParam", "2700 Param\xE8tre invalide"}}));
    EXPECT_FALSE(fileExists(bin() + "PC01.inv"));
}

// Help ends with the zero exit code. Its title joins the executable's name and the application
// title. The existing log keeps its text, and the error mode is never touched.
TEST_F(CensusRun, HelpShowsTheTextUnderTheTitleAndTouchesNothing) {
    folder.write("bin/PC01.log", "old");
    EXPECT_EQ(census({"-mac", "/?"}), AgentExitCode::InventoryInPlace);
    ASSERT_EQ(platform.ShownMessages.size(), 1u);
    EXPECT_EQ(platform.ShownMessages[0].first, "Dozuvezad / Censagent");
    EXPECT_EQ(platform.ShownMessages[0].second, HelpText());
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(folder.names(), std::vector<std::string>{"bin"});
    EXPECT_EQ(readFile(bin() + "PC01.log"), "old");
    EXPECT_EQ(platform.ErrorModeValue, 1u);
}

// The whole file is compared byte for byte: the section line, one entry, and a closing blank line,
// all with CRLF endings.
TEST_F(CensusRun, WithoutAVersionResourceRecordsBeginWithTheMessage) {
    stamp = "";
    failingKey = "ErrRam";
    census({});
    // The value starts with the message's own blank (the INI store trims it when reading back).
    EXPECT_EQ(readFile(bin() + "PC01.log"), "[PC01]\r\nErrRam=" + failureRecord("ErrRam", "") + "\r\n\r\n");
}

// With the computer name unreadable, the base name is empty. The log is therefore ".log" in the
// current directory, with an empty section name. The working directory is switched to the scratch
// folder so that file lands there, and it is restored right after the run.
TEST_F(CensusRun, AnUnreadableComputerNameEndsTheRunWithErrMainInTheCurrentDirectory) {
    platform.Failures["ComputerName"] = {"EOSError", "Access is denied"};
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.dir());
    const AgentExitCode exitCode = census({});
    std::filesystem::current_path(previous);
    EXPECT_EQ(exitCode, AgentExitCode::RunFailed);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(logEntries(folder / ".log", ""), (Entries{{"ErrMain", "2700 Access is denied Exception Class = EOSError"}}));
    EXPECT_EQ(platform.ErrorModeValue, 1u);
}

// A log that cannot be written costs the failing step's record, which goes to the standard error
// stream instead, and nothing else: every step runs and the inventory file is written.
TEST_F(CensusRun, ALogThatCannotBeWrittenSendsTheRecordToStandardErrorAndTheCensusGoesOn) {
    // A directory at the log's path makes every attempt to write the log fail.
    std::filesystem::create_directory(folder / "bin/PC01.log"); // a folder where the log should go
    failingKey = "ErrCpu";
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(census({}), AgentExitCode::InventoryInPlace); // the inventory file is written
    const std::string standardError = ::testing::internal::GetCapturedStderr();
    std::vector<std::string> expected{"ErrMAC"};
    expected.insert(expected.end(), kStepKeys.begin(), kStepKeys.end());
    EXPECT_EQ(ran, expected);
    ASSERT_TRUE(fileExists(bin() + "PC01.inv"));
    // One step failed, so 23 software lines remain.
    EXPECT_EQ(BlockLines(ParseInventory(readFile(bin() + "PC01.inv"))[21]).size(), kStepKeys.size() - 1);
    EXPECT_NE(standardError.find("ErrCpu=" + failureRecord("ErrCpu")), std::string::npos) << standardError;
    EXPECT_EQ(platform.ErrorModeValue, 1u);
}

// The first run writes a full inventory. The second runs in a child process limited to 2048-byte
// files, with SIGXFSZ left at its default. The test therefore passes only if the census itself
// copes with the oversized write and returns InventoryNotWritten. The old file must survive
// unchanged, and only the inventory and log remain in bin.
TEST_F(CensusRun, AWriteThatFailsHalfwayRecordsErrEcritAndKeepsTheOldInventoryFile) {
    census({});
    const std::string old = readFile(bin() + "PC01.inv");
    // 200 addresses of 17 characters each already make 3400 bytes, past the 2048-byte limit.
    macAddresses.assign(200, "00-0C-29-AB-CD-EF"); // the new file outgrows the 2 kB limit below
    const int exitCode = test::runWithFileSizeLimit(
        2048, [&] { return ExitCodeValue(census({})); }, /*ignoreSignal=*/false);
    EXPECT_EQ(exitCode, ExitCodeValue(AgentExitCode::InventoryNotWritten));
    EXPECT_EQ(readFile(bin() + "PC01.inv"), old);
    const Entries log = logEntries(bin() + "PC01.log", "PC01");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(log.at("ErrEcrit").starts_with("2700 Erreur lors de l'\xE9" "criture des informations Cannot write file"));
    EXPECT_TRUE(log.at("ErrEcrit").ends_with(" Exception Class = EWriteError"));
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(bin())) left.push_back(entry.path().filename());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"PC01.inv", "PC01.log"}));
}

// One computer name or first MAC address that cannot serve as a file base name as it stands.
struct UnsafeName {
    const char* title;
    std::string computerName;
    std::string mac;           // first MAC address; empty: no MAC mode
    std::string expectedBase;  // empty: the name is refused
};

// Barred characters become underscores one for one. "PC<1>:\"|?*\t" has 11 characters and gives
// the 11-character "PC_1_______". Slashes become underscores while dots stay. Names that are ".",
// "..", blank or empty are refused.
const UnsafeName kUnsafeNames[] = {
    {"path in the computer name", "../../etc/x", "", ".._.._etc_x"},
    {"Windows-barred characters", "PC<1>:\"|?*\t", "", "PC_1_______"},
    {"dot", ".", "", ""},
    {"dot dot", "..", "", ""},
    {"blanks only", "   ", "", ""},
    {"empty", "", "", ""},
    {"dot dot as the MAC address", "PC01", "..", ""},
    {"path as the MAC address", "PC01", "../x", ".._x"},
};

class UnsafeBaseName : public CensusRun, public testing::WithParamInterface<UnsafeName> {};

TEST_P(UnsafeBaseName, IsMadeSafeOrRefusedWithARecordInTheCurrentFolder) {
    const UnsafeName& c = GetParam();
    platform.ComputerNameValue = c.computerName;
    macAddresses = {c.mac};
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.dir());
    // Only a case with an address turns on MAC mode, so the address, not the computer name, gives
    // the base name.
    census(c.mac.empty() ? std::vector<std::string>{} : std::vector<std::string>{"/mac"});
    std::filesystem::current_path(previous);
    if (c.expectedBase.empty()) {
        EXPECT_EQ(folder.names(), (std::vector<std::string>{".log", "bin"}));
        EXPECT_TRUE(std::filesystem::is_empty(folder / "bin"));
        // A name made only of blanks reads back as an empty section name.
        const bool blank = c.computerName.find_first_not_of(" ") == std::string::npos;
        const Entries log = logEntries(folder / ".log", blank ? "" : c.computerName);
        ASSERT_EQ(log.count("ErrMain"), 1u);
        EXPECT_TRUE(log.at("ErrMain").ends_with("The name cannot name a file Exception Class = EFCreateError"));
    } else {
        EXPECT_EQ(folder.names(), std::vector<std::string>{"bin"});
        std::vector<std::string> written;
        for (const auto& entry : std::filesystem::directory_iterator(bin())) written.push_back(entry.path().filename());
        EXPECT_EQ(written, std::vector<std::string>{c.expectedBase + ".inv"});
    }
}

// Test names may hold only letters, digits and underscores. Blanks therefore become underscores
// and hyphens are dropped, so "Windows-barred characters" becomes "Windowsbarred_characters".
INSTANTIATE_TEST_SUITE_P(Names, UnsafeBaseName, testing::ValuesIn(kUnsafeNames), [](const auto& info) {
    std::string name = info.param.title;
    std::replace(name.begin(), name.end(), ' ', '_');
    std::erase(name, '-');
    return name;
});
// Three runs: the first writes the file with one failure, the second finds the same content and
// keeps the file, and the third, with no failure, writes it anew. All three end with the zero
// code.
TEST_F(CensusRun, ARunThatWritesOrKeepsItsInventoryFileEndsWithExitCodeZeroEvenWhenAStepFailed) {
    failingKey = "ErrVideo";
    EXPECT_EQ(census({}), AgentExitCode::InventoryInPlace); // written, with one record
    ASSERT_TRUE(fileExists(bin() + "PC01.inv"));
    EXPECT_EQ(census({}), AgentExitCode::InventoryInPlace); // unchanged, kept
    failingKey.clear();
    EXPECT_EQ(census({}), AgentExitCode::InventoryInPlace); // changed, written anew
}

// The four failure codes must be non-zero and all different, while InventoryInPlace alone maps to
// 0.
TEST(AgentExitCodes, EveryRunThatLeavesNoInventoryFileHasItsOwnNonZeroCode) {
    const std::vector<AgentExitCode> failures{AgentExitCode::InvalidParameter, AgentExitCode::ProfileUnreadable,
                                              AgentExitCode::RunFailed, AgentExitCode::InventoryNotWritten};
    std::set<int> codes;
    for (const AgentExitCode failure : failures) {
        EXPECT_NE(ExitCodeValue(failure), 0);
        codes.insert(ExitCodeValue(failure));
    }
    EXPECT_EQ(codes.size(), failures.size());
    EXPECT_EQ(ExitCodeValue(AgentExitCode::InventoryInPlace), 0);
}

} // namespace
} // namespace varnolt::agent

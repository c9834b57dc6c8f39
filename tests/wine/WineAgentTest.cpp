// The Windows agent under Wine: a whole census of the Wine machine, and the command line.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "WineProcess.h"

namespace varnolt::winetest {
namespace {

namespace fs = std::filesystem;

#define SKIP_WITHOUT_WINE()                                                       \
    if (const auto reason = wineUnavailableReason())                              \
        GTEST_SKIP() << "The Windows agent cannot run under Wine here: " << *reason

TEST(WineAgent, CensusOfTheWineMachineGivesAFullInventoryNamedAfterItsComputerName) {
    SKIP_WITHOUT_WINE();
    TempFolder repository;
    const ProcessResult run = runWindowsAgent({winePath(repository.path())});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const std::string computerName = wineComputerName();
    ASSERT_FALSE(computerName.empty());
    const fs::path inventory = repository.path() / (computerName + ".inv");
    ASSERT_TRUE(fs::exists(inventory)) << "files: " << testing::PrintToString(repository.fileNames());
    // A step that Wine cannot serve is recorded, never fatal: show what was recorded.
    const fs::path log = repository.path() / (computerName + ".log");
    if (fs::exists(log)) std::cout << "Census records of this run:\n" << readFileBytes(log) << "\n";

    const nlohmann::json dump = dumpInventory(inventory);
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump.at("header").size(), 28u);
    EXPECT_EQ(dump.at("blocks").size(), 24u); // blocks 2 to 25
    EXPECT_EQ(headerLine(dump, 1), computerName);
    EXPECT_FALSE(headerLine(dump, 3).empty()) << "CPU description";
    EXPECT_GT(std::stoi(headerLine(dump, 2)), 0) << "CPU speed";
    EXPECT_GE(std::stoi(headerLine(dump, 4)), 8) << "RAM size";
    EXPECT_FALSE(headerLine(dump, 5).empty()) << "OS name";
    EXPECT_FALSE(headerLine(dump, 7).empty()) << "user name";
    // Wine keeps a product identifier without key bytes: there is no key to show.
    EXPECT_NE(headerLine(dump, 19), "BBBBB-BBBBB-BBBBB-BBBBB-BBBBB") << "product key";
    // The operating system is always among the software.
    const auto software = blockLines(dump, 22);
    EXPECT_NE(std::find_if(software.begin(), software.end(),
                           [&](const std::string& line) { return line.find(headerLine(dump, 5)) == 0; }),
              software.end());
}

// A log that cannot be written (a folder holds its name): the agent says why on its standard error,
// in the words of the C library's error number (a Windows build once read that number as a Windows
// error code and printed "The data is invalid" for a file it was denied).
TEST(WineAgent, ALogThatCannotBeWrittenIsReportedWithTheRightReasonAndExitCode3) {
    SKIP_WITHOUT_WINE();
    TempFolder repository;
    fs::create_directory(repository.path() / (wineComputerName() + ".log"));
    const ProcessResult run = runWindowsAgent({winePath(repository.path()), "/HELP"});
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_NE(run.output.find("Cannot create file"), std::string::npos) << run.output;
    // The log is written through the system's own file calls, whose reason reads "Access denied";
    // what must never come back is a C runtime code read as a system code ("The data is invalid").
    EXPECT_NE(run.output.find("denied"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("invalid"), std::string::npos) << run.output;
}

// The Windows build carries the profile backend too: a recorded workstation gives, byte for byte,
// the inventory file that the Linux build writes for it (paths, letter case, version resources of
// the workstation's files and the registry export all read alike on both systems).
class WineAgentProfile : public testing::TestWithParam<const char*> {};

TEST_P(WineAgentProfile, GivesTheInventoryFileOfTheLinuxBuild) {
    SKIP_WITHOUT_WINE();
    const fs::path profile = fs::path(VARNOLT_PROFILES_DIR) / GetParam();
    TempFolder wineOutput, nativeOutput;
    const ProcessResult wine = runWindowsAgent({winePath(wineOutput.path())}, profile);
    const ProcessResult native = runNativeAgent(profile, {nativeOutput.path().string()});
    ASSERT_EQ(wine.exitCode, 0) << wine.output;
    ASSERT_EQ(native.exitCode, 0) << native.output;
    ASSERT_EQ(wineOutput.fileNames(), nativeOutput.fileNames());
    ASSERT_FALSE(nativeOutput.fileNames().empty());
    for (const std::string& name : nativeOutput.fileNames())
        EXPECT_EQ(readFileBytes(wineOutput.path() / name), readFileBytes(nativeOutput.path() / name)) << name;
}

INSTANTIATE_TEST_SUITE_P(Profiles, WineAgentProfile, testing::Values("xp-workstation", "win98-machine"));

// The software list sorts as Windows sorts (CompareString of the user's locale, ignoring case) on
// Windows, and in the same order on Linux: a recorded workstation whose uninstall entries carry
// names that punctuation, digits, hyphens, apostrophes, accents and ligatures make tricky.
TEST(WineAgent, TrickySoftwareNamesSortAlikeUnderWineAndOnLinux) {
    SKIP_WITHOUT_WINE();
    const fs::path profile = fs::path(VARNOLT_WINE_FIXTURES) / "word-sort-workstation";
    TempFolder wineOutput, nativeOutput;
    const ProcessResult wine = runWindowsAgent({winePath(wineOutput.path())}, profile);
    const ProcessResult native = runNativeAgent(profile, {nativeOutput.path().string()});
    ASSERT_EQ(wine.exitCode, 0) << wine.output;
    ASSERT_EQ(native.exitCode, 0) << native.output;
    const fs::path inventory = "TRIEMOTS.inv";
    ASSERT_TRUE(fs::exists(nativeOutput.path() / inventory));
    const std::vector<std::string> software = blockLines(dumpInventory(nativeOutput.path() / inventory), 22);
    EXPECT_EQ(software.size(), 43u); // the 42 names and the operating system
    EXPECT_EQ(readFileBytes(wineOutput.path() / inventory), readFileBytes(nativeOutput.path() / inventory))
        << "Linux order:\n" << testing::PrintToString(software);
}

// What a command line leaves in the output folder, under Wine and on Linux (the native agent on the
// recorded workstation): the same files, and the same record bytes once the workstation name is
// put aside.
struct CommandLineCase {
    std::vector<std::string> parameters; // after the output folder
    bool writesErrParam;
};

void PrintTo(const CommandLineCase& test, std::ostream* out) {
    for (const std::string& parameter : test.parameters) *out << parameter << ' ';
    *out << (test.writesErrParam ? "(ErrParam)" : "(no file)");
}

class WineAgentCommandLine : public testing::TestWithParam<CommandLineCase> {};

TEST_P(WineAgentCommandLine, BehavesAsTheNativeAgent) {
    SKIP_WITHOUT_WINE();
    const CommandLineCase& test = GetParam();
    TempFolder wineOutput, nativeOutput;
    std::vector<std::string> wineArguments{winePath(wineOutput.path())};
    std::vector<std::string> nativeArguments{nativeOutput.path().string()};
    wineArguments.insert(wineArguments.end(), test.parameters.begin(), test.parameters.end());
    nativeArguments.insert(nativeArguments.end(), test.parameters.begin(), test.parameters.end());

    const ProcessResult wine = runWindowsAgent(wineArguments);
    const ProcessResult native = runNativeAgent(fs::path(VARNOLT_PROFILES_DIR) / "xp-workstation", nativeArguments);
    // An invalid parameter ends the run with exit code 1, help with 0.
    const int expectedExitCode = test.writesErrParam ? 1 : 0;
    EXPECT_EQ(wine.exitCode, expectedExitCode) << wine.output;
    EXPECT_EQ(native.exitCode, expectedExitCode) << native.output;

    if (!test.writesErrParam) {
        EXPECT_TRUE(wineOutput.fileNames().empty()) << testing::PrintToString(wineOutput.fileNames());
        EXPECT_TRUE(nativeOutput.fileNames().empty()) << testing::PrintToString(nativeOutput.fileNames());
        return;
    }
    const std::string computerName = wineComputerName();
    ASSERT_EQ(wineOutput.fileNames(), std::vector<std::string>{computerName + ".log"});
    ASSERT_EQ(nativeOutput.fileNames(), std::vector<std::string>{"COMPTA07.log"});
    // The record's value starts with the version stamp read from the executable's version resource.
    const std::string record = "ErrParam=2700 Param\xE8tre invalide\r\n";
    EXPECT_EQ(readFileBytes(wineOutput.path() / (computerName + ".log")), "[" + computerName + "]\r\n" + record + "\r\n");
    EXPECT_EQ(readFileBytes(nativeOutput.path() / "COMPTA07.log"), "[COMPTA07]\r\n" + record + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(Parameters, WineAgentCommandLine,
                         testing::Values(CommandLineCase{{"/?"}, false}, CommandLineCase{{"-?"}, false},
                                         CommandLineCase{{"/HELP"}, true}, CommandLineCase{{"-h", "/?"}, true},
                                         CommandLineCase{{"Z:\\no\\such\\folder"}, true}),
                         [](const testing::TestParamInfo<CommandLineCase>& info) {
                             std::string name;
                             for (const std::string& parameter : info.param.parameters)
                                 for (const char c : parameter)
                                     if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                                     else if (c == '?') name += "Help";
                             return std::to_string(info.index) + "_" + name;
                         });

} // namespace
} // namespace varnolt::winetest

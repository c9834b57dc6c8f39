// invdump: labelled text and JSON of a valid inventory file; a clear refusal of anything else.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "DriverFixtures.h"
#include "DumpCommand.h"
#include "InventoryDump.h"
#include "agent/inventory/InventoryFileReader.h"

namespace varnolt::agent {
namespace {

using namespace inventory;
using test::ScratchFolder;

CensusRecord dumpedRecord() {
    CensusRecord r;
    r.CpuSpeed = "2400";
    r.VideoCard = "Carte vid\xE9o \x1B[31m";
    r.OsDetails = {"55274-640", "", "", "", "", "Canada", "", "", "", "", "HH:mm:ss"};
    r.Software = {"Adobe Reader", "Microsoft \x80 Office"};
    return r;
}

std::string dumpedFile() { return EncodeInventory(InventoryBlocksOf(dumpedRecord(), "PC01")); }

TEST(Invdump, TextLabelsEveryHeaderLineAndBlockInUtf8WithControlsEscaped) {
    const std::string text = invdump::FormatText("PC01.inv", ParseInventory(dumpedFile()));
    EXPECT_NE(text.find("  workstation name: PC01\n  CPU speed: 2400\n"), std::string::npos);
    EXPECT_NE(text.find("  video card: Carte vid\xC3\xA9o \\x1B[31m\n"), std::string::npos);
    EXPECT_NE(text.find("  country: Canada\n"), std::string::npos);
    EXPECT_NE(text.find("  time format: HH:mm:ss\n"), std::string::npos);
    EXPECT_NE(text.find("Block 22, software list (2 lines)\n  Adobe Reader\n  Microsoft \xE2\x82\xAC Office\n"),
              std::string::npos);
    EXPECT_NE(text.find("Block 25, physical drive serials (empty)\n"), std::string::npos);
}

TEST(Invdump, JsonHoldsTheHeaderItemsAndTheTwentyFourListsInOrder) {
    const auto json = nlohmann::json::parse(invdump::FormatJson("PC01.inv", ParseInventory(dumpedFile())));
    EXPECT_EQ(json["file"], "PC01.inv");
    ASSERT_EQ(json["header"].size(), 28u);
    EXPECT_EQ(json["header"][0], (nlohmann::json{{"line", 1}, {"item", "workstation name"}, {"text", "PC01"}}));
    EXPECT_EQ(json["header"][11]["text"], "Carte vid\xC3\xA9o \x1B[31m");
    EXPECT_EQ(json["header"][22]["item"], "country");
    ASSERT_EQ(json["blocks"].size(), 24u);
    EXPECT_EQ(json["blocks"][20], (nlohmann::json{{"block", 22}, {"item", "software list"},
                                                  {"lines", {"Adobe Reader", "Microsoft \xE2\x82\xAC Office"}}}));
    EXPECT_EQ(json["blocks"][23]["lines"], nlohmann::json::array());
}

TEST(Invdump, SummaryGivesTheHeaderItemsAndOnlyTheSizeOfEachList) {
    const std::string text = invdump::FormatSummary("PC01.inv", ParseInventory(dumpedFile()));
    EXPECT_NE(text.find("  workstation name: PC01\n  CPU speed: 2400\n"), std::string::npos);
    EXPECT_NE(text.find("  software list: 2\n"), std::string::npos);
    EXPECT_NE(text.find("  physical drive serials: 0\n"), std::string::npos);
    EXPECT_EQ(text.find("Adobe Reader"), std::string::npos);
    EXPECT_EQ(text.find("country"), std::string::npos);
}

struct Outcome {
    int exitCode;
    std::string out, err;
};

// Runs the invdump program with `args` and collects its exit code and output.
Outcome runInvdump(const std::vector<std::string>& args) {
    ScratchFolder capture;
    const std::string outFile = capture / "out", errFile = capture / "err";
    const pid_t child = fork();
    if (child == 0) {
        if (!freopen(outFile.c_str(), "w", stdout) || !freopen(errFile.c_str(), "w", stderr)) _exit(120);
        std::vector<char*> argv{const_cast<char*>(VARNOLT_INVDUMP_PATH)};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(VARNOLT_INVDUMP_PATH, argv.data());
        _exit(121);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, test::readFile(outFile), test::readFile(errFile)};
}

TEST(Invdump, PrintsAValidFileAndRefusesAnythingElseWithAMessageAndExitCode) {
    ScratchFolder folder;
    const std::string good = folder.write("PC01.inv", dumpedFile());
    const Outcome text = runInvdump({good});
    EXPECT_EQ(text.exitCode, 0);
    EXPECT_NE(text.out.find("workstation name: PC01"), std::string::npos);
    const Outcome json = runInvdump({"--json", good});
    EXPECT_EQ(json.exitCode, 0);
    EXPECT_EQ(nlohmann::json::parse(json.out)["blocks"].size(), 24u);

    const struct {
        const char* name;
        std::string bytes;
        const char* message;
    } bad[] = {
        {"trailing bytes", dumpedFile() + "xy", "2 bytes follow the 25th block"},
        {"too few blocks", dumpedFile().substr(0, dumpedFile().size() - 4), "block 25"},
        {"negative length", "\xFF\xFF\xFF\xFF", "impossible block length -1"},
        {"length past the end", std::string("\x10\0\0\0abc", 7), "the file ends inside the block"},
    };
    for (const auto& c : bad) {
        const Outcome refused = runInvdump({folder.write("bad.inv", c.bytes)});
        EXPECT_EQ(refused.exitCode, 1) << c.name;
        EXPECT_TRUE(refused.out.empty()) << c.name;
        EXPECT_NE(refused.err.find("Not an inventory file"), std::string::npos) << c.name << ": " << refused.err;
        EXPECT_NE(refused.err.find(c.message), std::string::npos) << c.name << ": " << refused.err;
    }
    EXPECT_EQ(runInvdump({folder / "missing.inv"}).exitCode, 2);
    EXPECT_EQ(runInvdump({}).exitCode, 2);
}

struct InProcess {
    int exitCode;
    std::string out, err;
};

InProcess dump(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = invdump::runDump(args, out, err);
    return {code, out.str(), err.str()};
}

// A folder stands for every inventory file in it, in name order; a file that cannot be printed
// is told with its reason, the others are printed all the same, and the exit code is the worst.
TEST(Invdump, AFolderAndSeveralFilesArePrintedEachAndTheUnprintableOnesTold) {
    ScratchFolder folder;
    folder.write("b.inv", dumpedFile());
    folder.write("A.INV", dumpedFile());
    folder.write("notes.txt", "not an inventory");
    const InProcess text = dump({folder.path()});
    EXPECT_EQ(text.exitCode, 0) << text.err;
    const std::size_t first = text.out.find(folder / "A.INV" + ": inventory file");
    const std::size_t second = text.out.find(folder / "b.inv" + ": inventory file");
    ASSERT_NE(first, std::string::npos) << text.out;
    ASSERT_NE(second, std::string::npos) << text.out;
    EXPECT_LT(first, second);
    EXPECT_EQ(text.out.find("notes.txt"), std::string::npos);

    const auto array = nlohmann::json::parse(dump({"--json", folder.path()}).out);
    ASSERT_TRUE(array.is_array());
    ASSERT_EQ(array.size(), 2u);
    EXPECT_EQ(array[1]["file"], folder / "b.inv");

    folder.write("broken.inv", "xy");
    const struct {
        std::vector<std::string> args;
        int exitCode;
        std::string told;
        std::size_t printed;
    } cases[] = {
        {{"--json", folder.path()}, 1, folder / "broken.inv" + ": Not an inventory file", 2},
        {{"--json", folder / "A.INV", folder / "missing.inv", folder / "b.inv"}, 2,
         folder / "missing.inv" + ": cannot read: " + std::strerror(ENOENT), 2},
        {{"--json", folder / "missing-folder/"}, 2, "cannot read: ", 0},
    };
    for (const auto& c : cases) {
        const InProcess run = dump(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_NE(run.err.find(c.told), std::string::npos) << run.err;
        const auto json = nlohmann::json::parse(run.out.empty() ? "[]" : run.out);
        EXPECT_EQ(json.is_array() ? json.size() : 1u, c.printed) << run.out;
    }
}

TEST(Invdump, AnswersItsVersionAndListsItsExitCodes) {
    EXPECT_EQ(dump({"--version"}).out, "invdump 2.7.0.0\n");
    const InProcess help = dump({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("Exit codes: 0 printed, 1 "), std::string::npos) << help.out;
}

} // namespace
} // namespace varnolt::agent

// The logon-script lines that ServerWizard --script prints, run as an administrator runs them: pasted
// into a batch file that Windows' command interpreter executes (wine cmd /c), against a repository
// folder that holds the agent as the preparation copies it there. Every line must leave the
// workstation's inventory file in the repository.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "WineProcess.h"

namespace varnolt::winetest {
namespace {

namespace fs = std::filesystem;

struct ScriptCase {
    const char* language; // --lang
    bool mac;             // --mac
    bool optimise;        // --optimise
};

void PrintTo(const ScriptCase& c, std::ostream* out) {
    *out << "--lang " << c.language << (c.mac ? " --mac" : "") << (c.optimise ? " --optimise" : "");
}

// The lines that ServerWizard prints for `repository`, reached by the workstations through a mapped
// drive path.
std::vector<std::string> scriptLines(const ScriptCase& c, const fs::path& repository) {
    std::vector<std::string> argv{VARNOLT_SERVER_WIZARD, "--script",   "--map", winePath(repository),
                                  "--repository",        repository.string(), "--lang", c.language};
    if (c.mac) argv.push_back("--mac");
    if (c.optimise) argv.push_back("--optimise");
    const ProcessResult printed = runProcess(argv);
    EXPECT_EQ(printed.exitCode, 0) << printed.output;
    std::vector<std::string> lines;
    std::string line;
    for (const char byte : printed.output) {
        if (byte == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!line.empty()) lines.push_back(line);
            line.clear();
        } else {
            line += byte;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

void writeBatchFile(const fs::path& file, const std::vector<std::string>& lines) {
    std::ofstream out(file, std::ios::binary);
    out << "@ECHO OFF\r\n";
    for (const std::string& line : lines) out << line << "\r\n";
}

class WineScriptLines : public testing::TestWithParam<ScriptCase> {};

TEST_P(WineScriptLines, LeaveTheInventoryFileInTheRepository) {
    if (const auto reason = wineUnavailableReason()) GTEST_SKIP() << "Wine cannot run the agent here: " << *reason;
    TempFolder repository, scripts;
    // The repository holds the agent that the installation ships, as the preparation copies it.
    fs::copy_file(VARNOLT_DIST_AGENT, repository.path() / fs::path(VARNOLT_DIST_AGENT).filename());
    // The optimised lines copy the agent to C:\ only when the repository's copy is newer: start
    // without an older copy there.
    fs::remove(wineDriveC() / fs::path(VARNOLT_DIST_AGENT).filename());

    const std::vector<std::string> lines = scriptLines(GetParam(), repository.path());
    ASSERT_FALSE(lines.empty());
    const fs::path batch = scripts.path() / "logon.bat";
    writeBatchFile(batch, lines);
    const ProcessResult run = runWine({"cmd", "/c", winePath(batch)});

    std::string script;
    for (const std::string& line : lines) script += line + "\n";
    std::vector<std::string> inventories;
    for (const std::string& name : repository.fileNames())
        if (name.ends_with(".inv")) inventories.push_back(name);
    const std::string context = "script:\n" + script + "files: " + testing::PrintToString(repository.fileNames()) +
                                "\n" + run.output;
    if (GetParam().mac) // named after the first network card's address, or the computer without one
        EXPECT_EQ(inventories.size(), 1u) << context;
    else
        EXPECT_EQ(inventories, std::vector<std::string>{wineComputerName() + ".inv"}) << context;
    // A census step that Wine cannot serve may add its record; the command line must add none.
    EXPECT_EQ(readFileBytes(repository.path() / (wineComputerName() + ".log")).find("ErrParam"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(EveryLine, WineScriptLines,
                         testing::Values(ScriptCase{"fr", false, false}, ScriptCase{"fr", true, false},
                                         ScriptCase{"fr", false, true}, ScriptCase{"fr", true, true},
                                         ScriptCase{"en", false, false}, ScriptCase{"en", true, false},
                                         ScriptCase{"en", false, true}, ScriptCase{"en", true, true}),
                         [](const testing::TestParamInfo<ScriptCase>& info) {
                             return std::string(info.param.language) + (info.param.mac ? "_Mac" : "") +
                                    (info.param.optimise ? "_Optimised" : "");
                         });

} // namespace
} // namespace varnolt::winetest

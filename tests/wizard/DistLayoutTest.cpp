// The installation folder the build assembles: what the wizard finds beside itself.
#include "WizardTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <utility>
#include <vector>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// posix_spawn takes the environment to hand on, and the children get this process's own.
extern char** environ;

namespace varnolt::wizard::test {
namespace {

// DIST_DIR is the assembled folder. The trailing slash lets names be joined by plain string
// concatenation.
const std::string kDist = DIST_DIR "/";

TEST(DistLayout, HoldsTheWizardItsTextsVersionTablesAndAgent) {
    // The copies in the folder must match their sources byte for byte.
    EXPECT_EQ(readFile(kDist + "Version.ini"), readFile(VERSION_INI_PATH));
    for (const char* language : {"French.ini", "English.ini"})
        EXPECT_EQ(readFile(kDist + "Language/" + language), readFile(std::string(LANGUAGE_SOURCE_DIR) + "/" + language));
    EXPECT_TRUE(exists(kDist + "Tables/NetKeys.DB"));
    EXPECT_TRUE(exists(kDist + "Tables/Groupes.db"));
    // The native agent is looked for only when the build made it.
    if (NATIVE_AGENT_BUILT) {
        EXPECT_TRUE(exists(kDist + "Dozuvezad/Dozuvezad"));
    }
}

// Runs a program of the installation with one argument; its exit code and what it printed.
std::pair<int, std::string> runCapturing(const std::string& program, const char* argument) {
    // Standard output goes, through a spawn file action, to a file in a temporary folder that is
    // read after the child exits. A failed start, a failed wait or a death by signal all give -1
    // with empty text, which no expected pair matches.
    TempFolder capture;
    const std::string output = capture / "out";
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(argument), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int started = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return {-1, ""};
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return {-1, ""};
    return {WEXITSTATUS(status), readFile(output)};
}

TEST(DistLayout, EveryProgramAnswersItsVersion) {
    std::vector<std::pair<std::string, std::string>> programs{{kDist + "ServerWizard", "ServerWizard 2.7.0.0\n"}};
    if (NATIVE_AGENT_BUILT) programs.push_back({kDist + "Dozuvezad/Dozuvezad", "Dozuvezad 2.7.0.0\n"});
    for (const auto& [program, version] : programs)
        EXPECT_EQ(runCapturing(program, "--version"), std::make_pair(0, version)) << program;
}

TEST(DistLayout, WizardRunsFromThere) {
    const std::string program = kDist + "ServerWizard";
    // Runs --help with its output sent to /dev/null. Only a normal exit with code 0 is checked.
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("--help"), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

} // namespace
} // namespace varnolt::wizard::test

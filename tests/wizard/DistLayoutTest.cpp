// The installation folder the build assembles: what the wizard finds beside itself.
#include "WizardTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace varnolt::wizard::test {
namespace {

const std::string kDist = DIST_DIR "/";

TEST(DistLayout, HoldsTheWizardItsTextsVersionTablesAndAgent) {
    EXPECT_EQ(readFile(kDist + "Version.ini"), readFile(VERSION_INI_PATH));
    for (const char* language : {"French.ini", "English.ini"})
        EXPECT_EQ(readFile(kDist + "Language/" + language), readFile(std::string(LANGUAGE_SOURCE_DIR) + "/" + language));
    EXPECT_TRUE(exists(kDist + "Tables/NetKeys.DB"));
    EXPECT_TRUE(exists(kDist + "Tables/Groupes.db"));
    if (NATIVE_AGENT_BUILT) EXPECT_TRUE(exists(kDist + "Dozuvezad/Dozuvezad"));
}

TEST(DistLayout, WizardRunsFromThere) {
    const std::string program = kDist + "ServerWizard";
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

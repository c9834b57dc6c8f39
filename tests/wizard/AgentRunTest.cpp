/*
 * Checks startAgentDetached against the fake agent, which writes FAKEAGENT.inv into its output
 * folder. The start does not wait for the agent, so each test polls for that file and then reads
 * its lines to see which arguments arrived and in what form. ScopedEnv sets a fake-agent
 * environment variable for one test only. A program that cannot be run must surface as an EOSError
 * whose message holds the system's text for the errno.
 */
#include "WizardTestSupport.h"

#include "shared/Errors.h"
#include "wizard/AgentRun.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace varnolt::wizard::test {
namespace {

// Sets an environment variable for its own lifetime; the destructor unsets it rather than
// restoring any earlier value.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) { ::setenv(name, value.c_str(), 1); }
    ~ScopedEnv() { ::unsetenv(name_); }

private:
    const char* name_;
};

TEST(AgentRun, PassesTheOutputFolderAndMacSwitchWithoutAShell) {
    for (const bool mac : {false, true}) {
        TempFolder output;
        startAgentDetached(FAKE_AGENT_PATH, agentArguments(output.path(), mac));
        ASSERT_TRUE(waitForFile(output / "FAKEAGENT.inv"));
        EXPECT_EQ(readFile(output / "FAKEAGENT.inv"), (mac ? "/Mac\n" : "") + output.path() + "\n");
    }
}

TEST(AgentRun, FolderWithShellCharactersIsOneArgument) {
    TempFolder parent;
    // The name holds a space, a semicolon, a command substitution and both quote kinds. Passed
    // through a shell, it would split or run touch, and the check on parent/x catches that.
    const std::string odd = parent / "a b;$(touch x)'\"/";
    std::filesystem::create_directory(odd);
    startAgentDetached(FAKE_AGENT_PATH, {odd});
    ASSERT_TRUE(waitForFile(odd + "FAKEAGENT.inv"));
    EXPECT_EQ(readFile(odd + "FAKEAGENT.inv"), odd + "\n");
    EXPECT_FALSE(exists(parent / "x"));
}

// The agent waits for a file that only this test creates after the start has returned: a start
// that waited for the agent would come back only when the agent gave up, without its file.
TEST(AgentRun, TheStartReturnsWhileTheAgentRuns) {
    TempFolder output;
    ScopedEnv release("FAKE_AGENT_WAIT_FOR", output / "release");
    startAgentDetached(FAKE_AGENT_PATH, {output.path()});
    EXPECT_FALSE(exists(output / "FAKEAGENT.inv"));
    writeFile(output / "release", "");
    EXPECT_TRUE(waitForFile(output / "FAKEAGENT.inv"));
}

TEST(AgentRun, AProgramThatCannotRunIsAFailureNamingWhy) {
    TempFolder folder;
    writeFile(folder / "not-a-program", "plain text");
    const struct {
        std::string program;
        std::string reason;
    } cases[] = {{folder / "none", std::strerror(ENOENT)}, {folder / "not-a-program", std::strerror(EACCES)}};
    for (const auto& c : cases) {
        try {
            startAgentDetached(c.program, {folder.path()});
            ADD_FAILURE() << c.program << " started";
        } catch (const EOSError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace varnolt::wizard::test

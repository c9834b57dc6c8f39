#include "WizardTestSupport.h"

#include "shared/Errors.h"
#include "wizard/AgentRun.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace varnolt::wizard::test {
namespace {

class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) { ::setenv(name, value, 1); }
    ~ScopedEnv() { ::unsetenv(name_); }

private:
    const char* name_;
};

AgentRunRequest request(const TempFolder& output, bool mac) {
    return {FAKE_AGENT_PATH, agentArguments(output.path(), mac), std::chrono::seconds(20), {}};
}

TEST(AgentRun, PassesTheOutputFolderAndMacSwitchWithoutAShell) {
    TempFolder output;
    runAgentOnce(request(output, false));
    EXPECT_EQ(readFile(output / "FAKEAGENT.inv"), output.path() + "\n");
    runAgentOnce(request(output, true));
    EXPECT_EQ(readFile(output / "FAKEAGENT.inv"), "/Mac\n" + output.path() + "\n");
}

TEST(AgentRun, FolderWithShellCharactersIsOneArgument) {
    TempFolder parent;
    const std::string odd = parent / "a b;$(touch x)'\"/";
    std::filesystem::create_directory(odd);
    runAgentOnce({FAKE_AGENT_PATH, {odd}, std::chrono::seconds(20), {}});
    EXPECT_EQ(readFile(odd + "FAKEAGENT.inv"), odd + "\n");
    EXPECT_FALSE(exists(parent / "x"));
}

TEST(AgentRun, NonZeroExitIsAFailure) {
    TempFolder output;
    ScopedEnv exitCode("FAKE_AGENT_EXIT", "3");
    try {
        runAgentOnce(request(output, false));
        FAIL() << "no failure";
    } catch (const EOSError& e) {
        EXPECT_NE(std::string(e.what()).find("exit code 3"), std::string::npos) << e.what();
    }
}

TEST(AgentRun, AgentStillRunningAtTheBoundIsStopped) {
    TempFolder output;
    ScopedEnv sleep("FAKE_AGENT_SLEEP_MS", "10000");
    AgentRunRequest slow = request(output, false);
    slow.timeout = std::chrono::milliseconds(200);
    int polls = 0;
    slow.whileWaiting = [&] { ++polls; };
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(runAgentOnce(slow), EOSError);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_GT(polls, 0);
    EXPECT_FALSE(exists(output / "FAKEAGENT.inv"));
}

TEST(AgentRun, MissingProgramIsAFailure) {
    TempFolder output;
    EXPECT_THROW(runAgentOnce({output / "none", {output.path()}, std::chrono::seconds(5), {}}), EOSError);
}

} // namespace
} // namespace varnolt::wizard::test

#include "wizard/AgentRun.h"

#include "shared/Errors.h"
#include "wizard/RepositoryFiles.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace varnolt::wizard {
namespace {

class SpawnSetup {
public:
    SpawnSetup() {
        posix_spawn_file_actions_init(&actions_);
        posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions_, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    ~SpawnSetup() { posix_spawn_file_actions_destroy(&actions_); }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
    const posix_spawn_file_actions_t* actions() const { return &actions_; }

private:
    posix_spawn_file_actions_t actions_{};
};

pid_t startAgent(const AgentRunRequest& request) {
    std::vector<std::string> argv{request.program};
    argv.insert(argv.end(), request.arguments.begin(), request.arguments.end());
    std::vector<char*> pointers;
    for (std::string& argument : argv) pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    SpawnSetup setup;
    pid_t pid = 0;
    const int error = ::posix_spawn(&pid, request.program.c_str(), setup.actions(), nullptr,
                                    pointers.data(), environ);
    if (error != 0)
        throw EOSError("The census agent " + displayPath(request.program) + " could not be started: " +
                       std::strerror(error));
    return pid;
}

void checkExit(const AgentRunRequest& request, int status) {
    const std::string agent = "The census agent " + displayPath(request.program);
    if (WIFSIGNALED(status))
        throw EOSError(agent + " was stopped by signal " + std::to_string(WTERMSIG(status)));
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
        throw EOSError(agent + " ended with exit code " + std::to_string(WEXITSTATUS(status)));
}

} // namespace

std::vector<std::string> agentArguments(const std::string& outputFolder, bool macMode) {
    if (macMode) return {"/Mac", outputFolder};
    return {outputFolder};
}

void runAgentOnce(const AgentRunRequest& request) {
    using Clock = std::chrono::steady_clock;
    const pid_t pid = startAgent(request);
    const Clock::time_point deadline = Clock::now() + request.timeout;
    auto pause = std::chrono::milliseconds(2);
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) return checkExit(request, status);
        if (done < 0 && errno != EINTR)
            throw EOSError("Waiting for the census agent failed: " + std::string(std::strerror(errno)));
        if (Clock::now() >= deadline) {
            ::kill(pid, SIGKILL);
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
            const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(request.timeout).count();
            throw EOSError("The census agent " + displayPath(request.program) + " did not finish within " +
                           std::to_string(seconds) + " s and was stopped");
        }
        if (request.whileWaiting) request.whileWaiting();
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
}

} // namespace varnolt::wizard

#include "wizard/AgentRun.h"

#include "shared/Errors.h"
#include "wizard/RepositoryFiles.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace varnolt::wizard {
namespace {

// Both ends of a pipe that closes itself in the started program: the child writes the errno of a
// failed start into it; a successful start closes it with nothing written.
class StartReport {
public:
    StartReport() {
        if (::pipe2(ends_, O_CLOEXEC) != 0) throw EOSError(std::string("No pipe for the census agent: ") + std::strerror(errno));
    }
    ~StartReport() {
        closeEnd(ends_[0]);
        closeEnd(ends_[1]);
    }
    StartReport(const StartReport&) = delete;
    StartReport& operator=(const StartReport&) = delete;

    int writeEnd() const { return ends_[1]; }
    void closeWriteEnd() { closeEnd(ends_[1]); }
    // 0 when the program started; otherwise the errno of the failed start.
    int readOutcome() const {
        int error = 0;
        ssize_t got = 0;
        do got = ::read(ends_[0], &error, sizeof error);
        while (got < 0 && errno == EINTR);
        return got == static_cast<ssize_t>(sizeof error) ? error : 0;
    }

private:
    static void closeEnd(int& end) {
        if (end >= 0) ::close(end);
        end = -1;
    }
    int ends_[2] = {-1, -1};
};

// In the grandchild: only calls that are safe between fork and exec.
[[noreturn]] void execAgent(const char* program, char* const* argv, int reportEnd) {
    const int nowhere = ::open("/dev/null", O_RDWR);
    if (nowhere >= 0) {
        ::dup2(nowhere, STDIN_FILENO);
        ::dup2(nowhere, STDOUT_FILENO);
    }
    ::execv(program, argv);
    const int error = errno;
    [[maybe_unused]] const ssize_t written = ::write(reportEnd, &error, sizeof error);
    ::_exit(127);
}

} // namespace

std::vector<std::string> agentArguments(const std::string& outputFolder, bool macMode) {
    if (macMode) return {"/Mac", outputFolder};
    return {outputFolder};
}

// Two forks: the intermediate child ends at once and is reaped here, so the agent belongs to
// nobody that waits and leaves no zombie behind however long the wizard stays open.
void startAgentDetached(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> pointers;
    for (std::string& argument : argv) pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    StartReport report;
    const pid_t child = ::fork();
    if (child < 0) throw EOSError(std::string("No process for the census agent: ") + std::strerror(errno));
    if (child == 0) {
        ::setsid();
        const pid_t agent = ::fork();
        if (agent == 0) execAgent(program.c_str(), pointers.data(), report.writeEnd());
        ::_exit(agent < 0 ? 126 : 0);
    }
    report.closeWriteEnd();
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    const int error = WIFEXITED(status) && WEXITSTATUS(status) == 126 ? EAGAIN : report.readOutcome();
    if (error != 0)
        throw EOSError("The census agent " + displayPath(program) + " could not be started: " + std::strerror(error));
}

} // namespace varnolt::wizard

// HostProcesses.h on POSIX systems.
#include "shared/host/HostProcesses.h"

#include "shared/Errors.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace varnolt::host {
namespace {

[[noreturn]] void failStart(int error) { throw EOSError(std::strerror(error)); }

// argv as the exec calls take it; the strings stay owned by `argv`.
std::vector<char*> argumentPointers(const std::vector<std::string>& argv) {
    std::vector<char*> pointers;
    for (const std::string& argument : argv) pointers.push_back(const_cast<char*>(argument.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

pid_t waitFor(pid_t pid, int& status, int options) {
    pid_t done = 0;
    do done = ::waitpid(pid, &status, options);
    while (done < 0 && errno == EINTR);
    return done;
}

// The grandchild of a detached start: a new session, the null device for input and output, then
// the program. Only calls that are safe between fork and exec. An exec failure is reported through
// `report` (closed on exec, so a successful start reports nothing).
[[noreturn]] void execDetached(char* const* argv, int nullDevice, int report) {
    ::setsid();
    ::dup2(nullDevice, STDIN_FILENO);
    ::dup2(nullDevice, STDOUT_FILENO);
    if (::fork() != 0) ::_exit(0);  // the middle process ends at once; the program is orphaned
    ::execve(argv[0], argv, environ);
    const int error = errno;
    [[maybe_unused]] const ssize_t written = ::write(report, &error, sizeof error);
    ::_exit(127);
}

} // namespace

void StartDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) failStart(EINVAL);
    const std::vector<char*> pointers = argumentPointers(argv);
    const int nullDevice = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (nullDevice < 0) failStart(errno);
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        const int error = errno;
        ::close(nullDevice);
        failStart(error);
    }
    const pid_t middle = ::fork();
    if (middle == 0) execDetached(pointers.data(), nullDevice, report[1]);
    const int forkError = middle < 0 ? errno : 0;
    ::close(report[1]);
    ::close(nullDevice);
    int status = 0;
    if (middle > 0) waitFor(middle, status, 0);
    int execError = 0;
    ssize_t got = 0;
    do got = ::read(report[0], &execError, sizeof execError);
    while (got < 0 && errno == EINTR);
    ::close(report[0]);
    if (forkError != 0) failStart(forkError);
    if (got == static_cast<ssize_t>(sizeof execError)) failStart(execError);
}

void ReportFileSizeLimitAsWriteError() { std::signal(SIGXFSZ, SIG_IGN); }

} // namespace varnolt::host

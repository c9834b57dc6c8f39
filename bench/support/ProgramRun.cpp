/*
 * Starts a program with posix_spawn and waits for it. Through the subreaper setting, it also waits
 * for every descendant orphaned while the program ran. It reports wall time, CPU time and peak
 * resident set as a Cost. CPU comes from the change in this process's children usage, so it covers
 * every descendant reaped in between, while peak memory comes from wait4 on the started program
 * alone. medianCost combines several Costs field by field, and millis and ratio format figures for
 * printed lines.
 */
#include "support/ProgramRun.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Declared here so the inherited environment can be passed to posix_spawn.
extern char** environ;

namespace varnolt::bench {
namespace {

double milliseconds(const timeval& time) { return static_cast<double>(time.tv_sec) * 1e3 + time.tv_usec / 1e3; }

double cpuOf(const rusage& usage) { return milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime); }

rusage childrenUsage() {
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    return usage;
}

// This process's environment with `added` ("NAME=value") in front.
std::vector<char*> environmentWith(const std::vector<std::string>& added) {
    // The pointers borrow from `added` and from environ, so the result is usable only while
    // `added` lives; the final nullptr ends the list as posix_spawn requires.
    std::vector<char*> pointers;
    for (const std::string& entry : added) pointers.push_back(const_cast<char*>(entry.c_str()));
    for (char** entry = environ; *entry != nullptr; ++entry) pointers.push_back(*entry);
    pointers.push_back(nullptr);
    return pointers;
}

// Orphans of the programs started here (a detached start) become this process's children, so
// that their end can be awaited and their time counted.
void adoptOrphans() {
    // A function-local static requests the setting once per process; if that failed, every later
    // call throws.
    static const bool adopted = ::prctl(PR_SET_CHILD_SUBREAPER, 1) == 0;
    if (!adopted) throw std::runtime_error("cannot take over the orphans of the programs started");
}

void awaitOrphans() {
    int status = 0;
    // waitpid(-1) reaps any child; the loop ends when it returns -1 for a reason other than an
    // interruption, such as no children being left.
    while (::waitpid(-1, &status, 0) > 0 || errno == EINTR) {
    }
}

pid_t start(const std::string& program, const std::vector<std::string>& arguments,
            const std::vector<std::string>& environment) {
    // argv[0] is the program path; the strings are copied so that data() gives the non-const char*
    // posix_spawn takes.
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> pointers;
    for (std::string& argument : argv) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // All three standard streams of the child go to /dev/null, so the program's output is
    // discarded.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const std::vector<char*> environmentPointers = environmentWith(environment);
    // The path is used as given, with no PATH search; posix_spawn returns its error instead of
    // setting errno.
    const int error = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, pointers.data(), environmentPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::runtime_error(program + " could not be started: " + std::strerror(error));
    return pid;
}

} // namespace

Cost runProgram(const std::string& program, const std::vector<std::string>& arguments,
                const std::vector<std::string>& environment) {
    adoptOrphans();
    // Taken before the start so the CPU figure excludes children reaped earlier.
    const rusage before = childrenUsage();
    const auto begin = std::chrono::steady_clock::now();
    const pid_t pid = start(program, arguments, environment);
    int status = 0;
    rusage usage{};
    // wait4 also fills `usage` for this child alone, the source of peakKiB; an interrupted wait is
    // retried.
    while (::wait4(pid, &status, 0, &usage) < 0)
        if (errno != EINTR) throw std::runtime_error("waiting for " + program + " failed");
    const auto end = std::chrono::steady_clock::now();
    // Orphans are awaited before the status check, so they are reaped even when the program failed
    // and this throws.
    awaitOrphans();
    const auto allEnded = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(program + " failed (status " + std::to_string(status) + ")");
    Cost cost;
    cost.wallMs = std::chrono::duration<double, std::milli>(end - begin).count();
    cost.wallAllMs = std::chrono::duration<double, std::milli>(allEnded - begin).count();
    // RUSAGE_CHILDREN counts children once reaped, adopted orphans included, along with
    // descendants their own parents waited for.
    cost.cpuMs = cpuOf(childrenUsage()) - cpuOf(before);
    // ru_maxrss is in kilobytes on Linux.
    cost.peakKiB = usage.ru_maxrss;
    return cost;
}

Cost medianCost(std::vector<Cost> costs) {
    // `field` is a pointer to member, so one lambda serves every figure: costs with wall 5, 1, 3
    // sort to a middle of 3, and four costs 1, 2, 3, 10 give the mean of the middle pair, 2.5.
    const auto median = [&](auto field) {
        std::vector<double> values;
        for (const Cost& cost : costs) values.push_back(static_cast<double>(cost.*field));
        std::sort(values.begin(), values.end());
        const std::size_t n = values.size();
        return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    };
    Cost result;
    result.wallMs = median(&Cost::wallMs);
    result.wallAllMs = median(&Cost::wallAllMs);
    result.cpuMs = median(&Cost::cpuMs);
    // The median of a long is computed as double and truncated back: peaks 100 and 101 give 100.5,
    // stored as 100.
    result.peakKiB = static_cast<long>(median(&Cost::peakKiB));
    return result;
}

std::string millis(double ms) {
    char text[32];
    // 12.345 gives "12.3".
    std::snprintf(text, sizeof text, "%.1f", ms);
    return text;
}

std::string ratio(double value, double base) {
    // A zero or negative base gives "-" instead of dividing; 250 over 100 gives "2.50x".
    if (base <= 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2fx", value / base);
    return text;
}

} // namespace varnolt::bench

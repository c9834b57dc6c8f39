// The host layer's detached start: the program runs on, gets its arguments untouched, and leaves
// nothing to reap.
#include "shared/Errors.h"
#include "shared/host/HostProcesses.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>
#include <sys/wait.h>

namespace varnolt::host {
namespace {

using test::TempFolder;

// Checks that StartDetached launches a program that outlives the call, passes every argument
// through unchanged, and leaves no child process to reap. A launch failure must come back as
// EOSError with the system reason. appearsWithin polls every 10 milliseconds until the file exists
// or the bound has passed.
bool appearsWithin(const std::string& file, std::chrono::seconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (std::chrono::steady_clock::now() < deadline) {
        if (std::filesystem::exists(file)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(DetachedStart, TheProgramRunsOnAndNothingIsLeftToReap) {
    TempFolder folder;
    const std::string marker = folder / "started";
    // The script writes each argument after $0, followed by a bar, into the marker file named by
    // $0. So a b, $(x) and ; come back verbatim only if nothing split or expanded them.
    StartDetached({"/bin/sh", "-c", "sleep 0.2; printf '%s|' \"$@\" > \"$0\"", marker, "a b", "$(x)", ";"});
    int status = 0;
    // With pid -1 and WNOHANG, waitpid returns -1 with ECHILD only when this process has no
    // children at all.
    EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1) << "a child of this process is left";
    EXPECT_EQ(errno, ECHILD);
    ASSERT_TRUE(appearsWithin(marker, std::chrono::seconds(10)));
    // The short pause lets printf finish writing after the file first appears.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(test::readFile(marker), "a b|$(x)|;|");
}

TEST(DetachedStart, AProgramThatCannotStartIsAnEOSErrorWithTheReason) {
    try {
        StartDetached({"/no/such/program", "x"});
        FAIL() << "no exception";
    } catch (const EOSError& failure) {
        EXPECT_EQ(failure.message(), "No such file or directory");
    }
    EXPECT_THROW(StartDetached({}), EOSError);
}

} // namespace
} // namespace varnolt::host

/*
 * Finds the test executables through VARNOLT_TEST_PE_FOLDER when the build defines it. Without it
 * the folder is empty. testExecutablePath and readTestExecutable dereference that folder, so a
 * test calls SKIP_WITHOUT_TEST_EXECUTABLES first.
 */
#pragma once
// The small executables that the test build makes with mingw-w64 (see CMakeLists.txt).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace varnolt::testing {

inline std::optional<std::string> testExecutableFolder() {
#ifdef VARNOLT_TEST_PE_FOLDER
    return std::string(VARNOLT_TEST_PE_FOLDER);
#else
    return std::nullopt;
#endif
}

// Precondition: the folder must be set, so call this only after the skip macro.
inline std::string testExecutablePath(const std::string& name) { return *testExecutableFolder() + "/" + name; }

inline std::string readTestExecutable(const std::string& name) {
    std::ifstream in(testExecutablePath(name), std::ios::binary);
    // A missing file fails the test but does not stop it; the result is then an empty string.
    EXPECT_TRUE(in.good()) << "missing test executable " << name;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace varnolt::testing

// Expands to a bare if statement, so it belongs at the start of a test body. The test is skipped
// when no folder was configured.
#define SKIP_WITHOUT_TEST_EXECUTABLES()                                                                  \
    if (!::varnolt::testing::testExecutableFolder())                                                     \
    GTEST_SKIP() << "mingw-w64 (x86_64-w64-mingw32-gcc, -windres, -objcopy) was not found when the "     \
                    "build was configured, so the test executables with version resources were not built"

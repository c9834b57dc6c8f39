/*
 * Checks that JoinCommandLine quotes an argument only when it is empty or holds a space, tab or
 * quote. Inner quotes get a backslash. Backslashes are doubled only where they come before a
 * quote, including the closing quote that quoting adds.
 */
#include <gtest/gtest.h>

#include "shared/WindowsCommandLine.h"

namespace varnolt {
namespace {

struct LineCase {
    std::vector<std::string> argv;
    std::string expected;
};

class JoinCommandLineCases : public testing::TestWithParam<LineCase> {};

TEST_P(JoinCommandLineCases, QuotesOnlyWhatNeedsIt) { EXPECT_EQ(JoinCommandLine(GetParam().argv), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Lines, JoinCommandLineCases,
    testing::Values(LineCase{{"D:\\Bin\\MiniReg.exe", "BdeInst.dll"}, "D:\\Bin\\MiniReg.exe BdeInst.dll"},
                    LineCase{{"C:\\Setup files\\Bin\\MiniReg.exe", "BdeInst.dll"}, "\"C:\\Setup files\\Bin\\MiniReg.exe\" BdeInst.dll"},
                    LineCase{{"a.exe", ""}, "a.exe \"\""},
                    LineCase{{"a.exe", "say \"hi\""}, "a.exe \"say \\\"hi\\\"\""},
                    LineCase{{"a.exe", "C:\\with space\\"}, "a.exe \"C:\\with space\\\\\""},
                    LineCase{{"a.exe", "C:\\x y\\\"z"}, "a.exe \"C:\\x y\\\\\\\"z\""},
                    LineCase{{"a.exe", "tab\there"}, "a.exe \"tab\there\""}));

} // namespace
} // namespace varnolt

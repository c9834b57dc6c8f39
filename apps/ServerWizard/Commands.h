#pragma once
// What each command of the command-line mode does. Every failure prints its message and gives a
// non-zero exit code: 1 when the work failed, 2 when the command line made no sense.
#include <cstdio>
#include <string>
#include <vector>

namespace varnolt::serverwizard {

struct ProgramContext {
    std::string programFolder;   // W: the folder of the running program (host path)
    std::FILE* out = stdout;     // results (script lines, help)
    std::FILE* messages = stderr;  // questions, messages, progress
    bool drawProgressBar = false;  // the message stream is a terminal
};

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

int runCommandLine(const std::vector<std::string>& arguments, const ProgramContext& context);

} // namespace varnolt::serverwizard

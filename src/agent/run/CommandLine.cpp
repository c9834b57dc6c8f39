/*
 * Reads the agent's parameters into the run state, testing each in turn for help, then MAC mode,
 * then an existing directory.
 */
#include "agent/run/CommandLine.h"

#include <filesystem>
#include <system_error>

#include "shared/Cp1252.h"
#include "shared/FileNames.h"
#include "shared/Paths.h"

namespace varnolt::agent {
namespace {

bool isHelpParameter(const std::string& param) {
    const std::string lower = ansiLowerCase(param);
    return lower == "-?" || lower == "/?";
}

bool isMacParameter(const std::string& param) { return sameText(param, "-Mac") || sameText(param, "/Mac"); }

// The directory named by `param` as it is on disk; empty when there is no such directory.
std::string existingDirectory(const std::string& param) {
    if (param.empty()) return {};
    // Letter-case differences are resolved on disk before the test; a failing is_directory sets
    // `error` instead of throwing, which gives empty.
    const std::string onDisk = findFileIgnoringCase(param);
    std::error_code error;
    return std::filesystem::is_directory(onDisk, error) ? onDisk : std::string();
}

} // namespace

CommandLineOutcome ApplyCommandLine(const std::vector<std::string>& params, RunState& run) {
    // The first help or invalid parameter ends the scan, so nothing after it is looked at; e.g.
    // {"/Mac", "/?"} turns on MAC mode and then returns Help. A later directory replaces an
    // earlier one.
    for (const std::string& param : params) {
        if (isHelpParameter(param)) return CommandLineOutcome::Help;
        if (isMacParameter(param)) {
            run.MacMode = true;
            continue;
        }
        const std::string directory = existingDirectory(param);
        if (directory.empty()) return CommandLineOutcome::Invalid;
        // Stored with a trailing delimiter, which RunState's paths need when they append the base
        // name.
        run.OutputDirectory = includeTrailingPathDelimiter(directory);
    }
    return CommandLineOutcome::Census;
}

} // namespace varnolt::agent

/*
 * Implements the recorded machine's answers. Each query reads back data a test stored, while each
 * start, dialog and service-manager call appends a line to events, so tests can compare the
 * launcher's actions in order. The process and module queries also record the limits they were
 * given and whether the hourglass was on.
 */
#include "RecordedMachine.h"

#include <algorithm>
#include <sstream>

#include "shared/Cp1252.h"

namespace varnolt::launcher::test {

// Reads four numbers separated by any single character. Missing trailing fields stay 0, so "5.0"
// gives 5.0.0.0.
platform::FileVersion parseVersion(const std::string& text) {
    std::istringstream in(text);
    unsigned major = 0, minor = 0, release = 0, build = 0;
    char dot = 0;
    in >> major >> dot >> minor >> dot >> release >> dot >> build;
    return {static_cast<std::uint16_t>(major), static_cast<std::uint16_t>(minor), static_cast<std::uint16_t>(release),
            static_cast<std::uint16_t>(build)};
}

void RecordedMachine::installClientLibrary(const std::string& version) {
    // The key uses systemDirectory as it is at call time, so a test that changes the directory
    // must do so before installing.
    versions[systemDirectory + "\\DBCLIENT.DLL"] = parseVersion(version);
}

bool RecordedMachine::ServiceManagerOpensWithFullRights() {
    events.push_back("service manager");
    return serviceManagerOpens;
}

std::optional<std::string> RecordedMachine::ReadString(const std::string& keyPath, const std::string& valueName) {
    const auto found = registryValues.find(keyPath + "\\" + valueName);
    if (found == registryValues.end()) return std::nullopt;
    return found->second;
}

std::vector<std::uint32_t> RecordedMachine::ProcessIds(std::size_t limit) {
    processLimits.push_back(limit);
    // Records the hourglass state of each request for
    // TheHourglassShowsWhileLookingForProgramsThatHoldTheEngine.
    busyWhileListingProcesses.push_back(busy_);
    std::vector<std::uint32_t> ids;
    // Ids come back in recorded order, cut to the first limit entries.
    for (const auto& [id, modules] : processes)
        if (ids.size() < limit) ids.push_back(id);
    return ids;
}

std::optional<std::vector<std::string>> RecordedMachine::ModuleFileNames(std::uint32_t processId, std::size_t limit) {
    moduleLimits.push_back(limit);
    // The first entry with the id wins. An unknown id and a recorded nullopt both give nullopt, a
    // process that cannot be opened.
    for (const auto& [id, modules] : processes)
        if (id == processId) return modules;
    return std::nullopt;
}

bool RecordedMachine::FileExists(const std::string& path) {
    // Case-insensitive, so a derived "IDAPI32.dll" matches a recorded "IDAPI32.DLL".
    return std::any_of(existingFiles.begin(), existingFiles.end(),
                       [&](const std::string& file) { return sameText(file, path); });
}

std::optional<platform::FileVersion> RecordedMachine::FileVersionOf(const std::string& path) {
    // Unlike FileExists, this lookup is exact and case-sensitive on the map key.
    const auto found = versions.find(path);
    if (found == versions.end()) return std::nullopt;
    return found->second;
}

void RecordedMachine::RunAndWait(const std::vector<std::string>& argv) {
    std::string line = "run";
    // The first argument follows a space and the rest follow '|': {"D:\Bin\MiniReg.exe",
    // "BdeInst.dll"} gives "run D:\Bin\MiniReg.exe|BdeInst.dll".
    for (const auto& argument : argv) line += (line == "run" ? " " : "|") + argument;
    events.push_back(line);
    // The run is logged before the hook changes the machine, so the log shows the run ahead of its
    // effects.
    if (onRun) onRun(argv);
}

bool RecordedMachine::ConfirmInformation(const std::string& text) {
    // The dialog is logged even when the answers are used up; it then answers false, as Cancel.
    events.push_back("confirm " + text);
    if (confirmAnswers.empty()) return false;
    const bool answer = confirmAnswers.front();
    // Each answer is used once, in order.
    confirmAnswers.erase(confirmAnswers.begin());
    return answer;
}

} // namespace varnolt::launcher::test

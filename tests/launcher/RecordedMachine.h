#pragma once
// A Windows machine as the launcher sees it, answering from recorded data: token groups, the
// service control manager's answer, registry values, processes and their modules, files and their
// version resources. It writes down every program start and dialog, in order, and lets a test
// change the machine when a program runs (an installer that installs).
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "launcher/LauncherSystem.h"

namespace varnolt::launcher::test {

class RecordedMachine : public AccessRights,
                        public SystemFamily,
                        public MachineRegistry,
                        public ProcessModules,
                        public EngineFiles,
                        public DatabaseEngine,
                        public ProgramStarter,
                        public LauncherDialogs {
public:
    // Recorded answers.
    bool ntFamily = true;
    std::optional<std::vector<TokenGroup>> tokenGroups;
    bool serviceManagerOpens = false;
    std::map<std::string, std::string> registryValues; // "key\value" -> text
    std::vector<std::pair<std::uint32_t, std::optional<std::vector<std::string>>>> processes;
    std::map<std::string, platform::FileVersion> versions; // path -> version resource
    std::vector<std::string> existingFiles;
    std::string systemDirectory = "C:\\WINDOWS\\system32";
    bool engineStarts = true;
    std::vector<bool> confirmAnswers; // answers to the OK/Cancel dialogs, in order
    // Called with the argument vector of each program run and waited for.
    std::function<void(const std::vector<std::string>&)> onRun;

    // What happened, in order: "run <argv joined by |>", "open <path>", "message <text>",
    // "information <text>", "confirm <text>", "service manager".
    std::vector<std::string> events;
    std::vector<std::size_t> processLimits, moduleLimits;

    void installClientLibrary(const std::string& version);

    LauncherSystem system() { return {*this, *this, *this, *this, *this, *this, *this}; }

    std::optional<std::vector<TokenGroup>> CurrentTokenGroups() override { return tokenGroups; }
    bool ServiceManagerOpensWithFullRights() override;
    bool IsNtFamily() override { return ntFamily; }
    std::optional<std::string> ReadString(const std::string& keyPath, const std::string& valueName) override;
    std::vector<std::uint32_t> ProcessIds(std::size_t limit) override;
    std::optional<std::vector<std::string>> ModuleFileNames(std::uint32_t processId, std::size_t limit) override;
    bool FileExists(const std::string& path) override;
    std::string SystemDirectory() override { return systemDirectory; }
    std::optional<platform::FileVersion> FileVersionOf(const std::string& path) override;
    bool InitialiseAndShutDown() override { return engineStarts; }
    void RunAndWait(const std::vector<std::string>& argv) override;
    void ShellOpen(const std::string& path) override { events.push_back("open " + path); }
    void ShowMessage(const std::string& text) override { events.push_back("message " + text); }
    void ShowInformation(const std::string& text) override { events.push_back("information " + text); }
    bool ConfirmInformation(const std::string& text) override;
    void ShowBusy(bool busy) override { busy_ = busy; }

    bool busy() const { return busy_; }
    // Whether the hourglass showed each time the process list was asked for.
    std::vector<bool> busyWhileListingProcesses;

private:
    bool busy_ = false;
};

platform::FileVersion parseVersion(const std::string& text);

} // namespace varnolt::launcher::test

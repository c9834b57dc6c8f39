#pragma once
// What the Linux backend's tests share: the recorded machines under fixtures/, a scratch root
// folder for malformed and missing files, and recorded answers to the library calls.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <unistd.h>

#include "platform/linux/HostQueries.h"
#include "support/TempFolder.h"

namespace varnolt::platform::linuxbackend::test {

// A recorded machine: the fixture folder of that name.
inline std::string fixtureRoot(const std::string& name) { return std::string(VARNOLT_LINUX_FIXTURES) + "/" + name; }

// An empty root folder of its own, removed at the end of the test.
class ScratchRoot {
public:
    const std::string& path() const { return folder_.path(); }
    void write(const std::string& systemPath, const std::string& content) const {
        varnolt::test::writeFile(path() + systemPath, content);
    }
    void link(const std::string& systemPath, const std::string& target) const {
        const std::filesystem::path file = path() + systemPath;
        std::filesystem::create_directories(file.parent_path());
        std::filesystem::create_symlink(target, file);
    }
    void folder(const std::string& systemPath) const { std::filesystem::create_directories(path() + systemPath); }

private:
    varnolt::test::TempFolder folder_{"varnolt-linux"};
};

// Recorded answers; what a test does not set answers "nothing known".
class FakeHostQueries : public HostQueries {
public:
    std::vector<InterfaceAddress> Addresses;
    std::map<std::string, FileSystemSpace> Spaces; // host path -> space
    std::vector<std::string> Printers;
    std::vector<std::string> PrinterSocketsAsked;
    std::string User, Terminal, ExePath = "/usr/bin/Dozuvezad";
    TDateTime NowValue = 45000.5;

    std::vector<InterfaceAddress> InterfaceAddresses() override { return Addresses; }
    std::optional<FileSystemSpace> SpaceOf(const std::string& hostPath) override {
        const auto found = Spaces.find(hostPath);
        return found == Spaces.end() ? std::nullopt : std::optional<FileSystemSpace>(found->second);
    }
    std::vector<std::string> PrinterNames(const std::string& socketPath) override {
        PrinterSocketsAsked.push_back(socketPath);
        return Printers;
    }
    std::string ProcessUserName() override { return User; }
    std::string TerminalName() override { return Terminal; }
    std::string ExecutablePath() override { return ExePath; }
    TDateTime Now() override { return NowValue; }
};

} // namespace varnolt::platform::linuxbackend::test

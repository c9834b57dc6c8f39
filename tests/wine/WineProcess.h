#pragma once
// Runs the Windows agent under Wine and the native programs (agent, invdump) as child processes
// (posix_spawn: arguments passed as they are, no shell), and reads what they wrote.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace varnolt::winetest {

struct ProcessResult {
    int exitCode = -1;
    std::string output; // standard output and standard error together
};

// Runs `argv` with this process's environment changed by `environment` (an empty value removes the
// variable). DISPLAY and WAYLAND_DISPLAY are always removed: nothing may wait on a window.
ProcessResult runProcess(const std::vector<std::string>& argv, const std::map<std::string, std::string>& environment = {});

// Why the Windows agent cannot run here (the Wine prefix fixture's finding); nullopt when it can.
std::optional<std::string> wineUnavailableReason();

// Runs a Windows program under Wine in the tests' prefix, with these further environment variables.
ProcessResult runWine(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& environment = {});
// The Windows agent (Dozuvezad.exe) under Wine; with a profile folder, on that recorded workstation.
ProcessResult runWindowsAgent(const std::vector<std::string>& arguments, const std::filesystem::path& profile = {});
// The native agent on a recorded workstation (VARNOLT_PROFILE).
ProcessResult runNativeAgent(const std::filesystem::path& profile, const std::vector<std::string>& arguments);

// The Wine path of a host path ("Z:\tmp\x" for /tmp/x).
std::string winePath(const std::filesystem::path& hostPath);
// Wine's computer name, as Windows programs see it.
std::string wineComputerName();
// The prefix's drive C: folder.
std::filesystem::path wineDriveC();

// invdump --json of an inventory file; fails the test when invdump refuses the file.
nlohmann::json dumpInventory(const std::filesystem::path& inventoryFile);
// The lines of block `number` (2 to 25) of a dump; the header is "header".
std::vector<std::string> blockLines(const nlohmann::json& dump, int number);
// The text of header line `line` (1 to 28).
std::string headerLine(const nlohmann::json& dump, int line);

// A fresh empty folder under the system's temporary folder, removed by the destructor.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    // The names of the files it holds, sorted.
    std::vector<std::string> fileNames() const;

private:
    std::filesystem::path path_;
};

std::string readFileBytes(const std::filesystem::path& file);

} // namespace varnolt::winetest

#pragma once
// An installation medium for the launcher's Wine tests: the launcher and its language files from
// the build's medium folder, and in Bin\ the stand-ins of the outside programs; the engine as the
// Wine machine has it installed; and LauncherDriver, which works the window and writes down what it
// sees in the record file that the stand-ins share.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "WineProcess.h"

namespace varnolt::winetest {

enum class EngineFiles { None, Version5_0_1_31, Version5_0_1_32 };

struct MediumOptions {
    std::optional<int> langCode;                 // nullopt: no LangCode.ini
    EngineFiles installerInstalls = EngineFiles::Version5_0_1_32;
    std::vector<std::string> missingPrograms;    // relative to Bin\, e.g. "LocalShare.exe"
};

class LauncherMedium {
public:
    explicit LauncherMedium(const MediumOptions& options = {});

    // Runs LauncherDriver with these commands; `held` names the stand-ins
    // that wait for their release. Returns the lines of the record file.
    std::vector<std::string> drive(const std::vector<std::string>& commands, const std::string& held = "");

    std::string launcherPath() const { return winePath(folder_.path() / "InstallLauncher.exe"); }
    // The driver's command that starts this medium's launcher.
    std::string launch() const { return "launch:" + launcherPath(); }
    std::filesystem::path folder() const { return folder_.path(); }
    std::string wineFolder() const { return winePath(folder_.path()); }
    std::string recordWinePath() const { return winePath(record_); }

private:
    TempFolder folder_;
    std::filesystem::path record_;
};

// The engine files in the Wine machine's system directory for the duration of a test; removed
// again (and removed first, in case an earlier run left them).
class InstalledEngine {
public:
    explicit InstalledEngine(EngineFiles files);
    ~InstalledEngine();
    InstalledEngine(const InstalledEngine&) = delete;
    InstalledEngine& operator=(const InstalledEngine&) = delete;
    // The system directory as Windows programs name it.
    static std::string systemDirectory();

private:
    static void remove();
};

// The launcher's events among the record's lines: program starts ("<name> start ..."), message
// boxes ("dialog ...", "unexpected dialog ...") and failures of the driver.
std::vector<std::string> launcherEvents(const std::vector<std::string>& lines);

// Why the window tests cannot run here (no Wine, no display); nullopt when they can.
std::optional<std::string> windowTestsUnavailableReason();

// A text of the language file, section "MainInstaller", in UTF-8 as the window shows it.
std::string launcherText(int langCode, const std::string& key);

// Copies one of the stand-ins (by file name) to a host path.
void copyStandIn(const std::string& name, const std::filesystem::path& target);

} // namespace varnolt::winetest

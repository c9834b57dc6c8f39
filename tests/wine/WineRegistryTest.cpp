// The registry through the Windows API against the profile backend's .reg reader: a recorded
// workstation's registry.reg imported into Wine's registry (wine regedit /S) and its files copied
// onto Wine's drive C: give the Windows agent the same software list and the same registry-based
// header facts as the native agent reading that profile.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "WineProcess.h"
#include "platform/parsers/RegFile.h"
#include "platform/profile/ProfilePlatform.h"
#include "platform/win32/tools/RegistryDump.h"

namespace varnolt::winetest {
namespace {

namespace fs = std::filesystem;

// Wine answers the version queries as Windows XP x64 (5.2): the recorded workstation runs XP, whose
// product name the registry gives without its edition, and its service pack from the registry.
constexpr const char* kWineAsXp = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine]\r\n\"Version\"=\"winxp64\"\r\n";
constexpr const char* kWineAsDefault = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine]\r\n\"Version\"=-\r\n";

// Lines of the software list that depend on the clock ("days left" against today) differ by nature.
bool dependsOnTheClock(const std::string& line) { return line.rfind("Norton Antivirus subscription", 0) == 0; }

std::vector<std::string> softwareWithoutClock(const nlohmann::json& dump) {
    std::vector<std::string> lines = blockLines(dump, 22);
    lines.erase(std::remove_if(lines.begin(), lines.end(), dependsOnTheClock), lines.end());
    return lines;
}

fs::path onlyInventory(const TempFolder& folder) {
    for (const auto& name : folder.fileNames())
        if (fs::path(name).extension() == ".inv") return folder.path() / name;
    ADD_FAILURE() << "no inventory file among " << testing::PrintToString(folder.fileNames());
    return {};
}

class WineRegistry : public testing::Test {
protected:
    void importRegistry(const fs::path& regFile) {
        const ProcessResult result = runWine({"regedit", "/S", winePath(regFile)});
        ASSERT_EQ(result.exitCode, 0) << result.output;
    }
    void importText(const std::string& text) {
        const fs::path file = scratch_.path() / "settings.reg";
        std::ofstream(file, std::ios::binary) << text;
        importRegistry(file);
    }
    void TearDown() override {
        if (!wineUnavailableReason()) importText(kWineAsDefault);
    }
    // The inventory of the Windows agent's census under Wine, and of the native agent's census of the
    // profile (both discarded JSON when a census fails).
    struct Censuses {
        nlohmann::json wine, native;
    };
    Censuses censusesOf(const fs::path& profile) {
        TempFolder wineOutput, nativeOutput;
        const ProcessResult wine = runWindowsAgent({winePath(wineOutput.path())});
        const ProcessResult native = runNativeAgent(profile, {nativeOutput.path().string()});
        EXPECT_EQ(wine.exitCode, 0) << wine.output;
        EXPECT_EQ(native.exitCode, 0) << native.output;
        const auto dump = [](int exitCode, const TempFolder& output) {
            return exitCode == 0 ? dumpInventory(onlyInventory(output)) : nlohmann::json(nlohmann::json::value_t::discarded);
        };
        return {dump(wine.exitCode, wineOutput), dump(native.exitCode, nativeOutput)};
    }
    TempFolder scratch_;
};

TEST_F(WineRegistry, RecordedWorkstationGivesTheProfileBackendsSoftwareAndRegistryFacts) {
    if (const auto reason = wineUnavailableReason())
        GTEST_SKIP() << "The Windows agent cannot run under Wine here: " << *reason;
    const fs::path profile = fs::path(VARNOLT_PROFILES_DIR) / "xp-workstation";
    importRegistry(profile / "registry.reg");
    importText(kWineAsXp);
    fs::copy(profile / "drives" / "C", wineDriveC(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);

    const auto [wineDump, nativeDump] = censusesOf(profile);
    ASSERT_FALSE(wineDump.is_discarded());
    ASSERT_FALSE(nativeDump.is_discarded());

    // Uninstall and Installer registrations, McAfee, Norton definitions, Office applications with
    // their file versions and the Office product key, the operating system.
    const auto software = softwareWithoutClock(nativeDump);
    EXPECT_GE(software.size(), 10u);
    EXPECT_EQ(softwareWithoutClock(wineDump), software);

    struct HeaderItem {
        int line;
        const char* name;
    };
    for (const HeaderItem item : {HeaderItem{5, "OS name"}, HeaderItem{6, "OS service pack"},
                                  HeaderItem{18, "product identifier"}, HeaderItem{20, "registered user"},
                                  HeaderItem{21, "registered organisation"}}) {
        EXPECT_FALSE(headerLine(nativeDump, item.line).empty()) << item.name;
        EXPECT_EQ(headerLine(wineDump, item.line), headerLine(nativeDump, item.line)) << item.name;
    }
}

// The lines of a software list that the registry gives: the operating system's line and the
// security center's (which Wine answers its own way) left out.
std::multiset<std::string> registeredSoftware(const nlohmann::json& dump) {
    const std::string osLine = headerLine(dump, 5) + (headerLine(dump, 6).empty() ? "" : " " + headerLine(dump, 6));
    std::multiset<std::string> lines;
    for (const std::string& line : softwareWithoutClock(dump))
        if (line != osLine && line.find(" : definitions ") == std::string::npos) lines.insert(line);
    return lines;
}

std::multiset<std::string> withoutLines(std::multiset<std::string> lines, const std::multiset<std::string>& removed) {
    for (const std::string& line : removed)
        if (const auto found = lines.find(line); found != lines.end()) lines.erase(found);
    return lines;
}

// The keys of the programs an export registers (the subkeys of its Uninstall and Products keys), as
// an export that deletes them.
std::string programKeysRemoval(const fs::path& regFile) {
    std::string removal = "REGEDIT4\r\n\r\n";
    for (const platform::RegFileChange& change : platform::loadRegFile(regFile.string()).changes) {
        const std::string& key = change.keyPath;
        const std::size_t last = key.rfind('\\');
        const std::size_t beforeLast = last == std::string::npos || last == 0 ? std::string::npos : key.rfind('\\', last - 1);
        const std::string parent = last == std::string::npos ? "" : key.substr(beforeLast + 1, last - beforeLast - 1);
        if (change.kind != platform::RegFileChange::Kind::AddKey || (parent != "Uninstall" && parent != "Products")) continue;
        const char* root = change.root == platform::RegRoot::CurrentUser ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE";
        removal += "[-" + std::string(root) + "\\" + change.keyPath + "]\r\n";
    }
    return removal;
}

// A 64-bit workstation's 64-bit and 32-bit ("Wow6432Node") programs and its user's programs
// (HKEY_CURRENT_USER), imported into Wine's registry: the Windows agent lists the programs that the
// profile backend lists for the recorded export, and decodes the same Windows 10 product key.
TEST_F(WineRegistry, BothViewsAndTheUsersProgramsGiveTheProfileBackendsSoftware) {
    if (const auto reason = wineUnavailableReason())
        GTEST_SKIP() << "The Windows agent cannot run under Wine here: " << *reason;
    const fs::path profile = fs::path(VARNOLT_PROFILES_DIR) / "win10-workstation";
    const fs::path regFile = profile / "registry.reg";
    importText(programKeysRemoval(regFile));
    TempFolder before;
    ASSERT_EQ(runWindowsAgent({winePath(before.path())}).exitCode, 0);
    importRegistry(regFile);

    const auto [wineDump, nativeDump] = censusesOf(profile);
    importText(programKeysRemoval(regFile));
    ASSERT_FALSE(wineDump.is_discarded());
    ASSERT_FALSE(nativeDump.is_discarded());

    // What the prefix listed before the import (Wine's own programs, other tests' keys) stays aside.
    const auto added = withoutLines(registeredSoftware(wineDump), registeredSoftware(dumpInventory(onlyInventory(before))));
    const auto expected = registeredSoftware(nativeDump);
    for (const char* program : {"7-Zip 23.01 (x64)", "Microsoft Edge", "Zoom Workplace (64-bit)"})
        EXPECT_EQ(expected.count(program), 1u) << program;
    EXPECT_EQ(added, expected);
    EXPECT_EQ(headerLine(nativeDump, 19), "VK7JG-NPHTM-C97JM-9MPGT-3V66T");
    EXPECT_EQ(headerLine(wineDump, 19), headerLine(nativeDump, 19));
}

// Every value type that the census reads, accented texts (Windows-1252 through the ANSI calls),
// strings with and without content, and the subkeys' order: the Windows backend reads Wine's
// registry exactly as the profile backend reads the export imported into it.
TEST_F(WineRegistry, EveryValueTypeReadsAsTheExportReaderGivesIt) {
    if (const auto reason = wineUnavailableReason())
        GTEST_SKIP() << "The Windows agent cannot run under Wine here: " << *reason;
    const fs::path fixture = fs::path(VARNOLT_WINE_FIXTURES) / "value-types.reg";
    importRegistry(fixture);

    platform::profile::ProfilePlatform recorded;
    for (const platform::RegFileChange& change : platform::loadRegFile(fixture.string()).changes) {
        ASSERT_TRUE(change.kind == platform::RegFileChange::Kind::AddKey ||
                    change.kind == platform::RegFileChange::Kind::SetValue);
        if (change.kind == platform::RegFileChange::Kind::AddKey) recorded.AddRegistryKey(change.keyPath);
        else recorded.SetRegistryValue(change.keyPath, change.valueName, change.value);
    }
    const std::string key = "SOFTWARE\\Varnolt Test\\Types";
    const std::vector<std::string> names{"", "Text", "Empty", "Expand", "Multi", "Number", "Bytes", "NoBytes", "Quad", "Missing"};
    const std::string expected = platform::dumpRegistryKey(recorded.registry(), key, names);

    std::vector<std::string> arguments{VARNOLT_WINDOWS_REGISTRY_DUMP, "\\" + key + "\\"};
    arguments.insert(arguments.end(), names.begin(), names.end());
    const ProcessResult wine = runWine(arguments);
    ASSERT_EQ(wine.exitCode, 0) << wine.output;
    EXPECT_EQ(wine.output, expected);
    EXPECT_EQ(runWine({VARNOLT_WINDOWS_REGISTRY_DUMP, "SOFTWARE\\Varnolt Test\\No such key"}).output, "no key\n");
}

} // namespace
} // namespace varnolt::winetest

// The registry through the Windows API against the profile backend's .reg reader: a recorded
// workstation's registry.reg imported into Wine's registry (wine regedit /S) and its files copied
// onto Wine's drive C: give the Windows agent the same software list and the same registry-based
// header facts as the native agent reading that profile.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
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

    TempFolder wineOutput, nativeOutput;
    const ProcessResult wine = runWindowsAgent({winePath(wineOutput.path())});
    const ProcessResult native = runNativeAgent(profile, {nativeOutput.path().string()});
    ASSERT_EQ(wine.exitCode, 0) << wine.output;
    ASSERT_EQ(native.exitCode, 0) << native.output;
    const nlohmann::json wineDump = dumpInventory(onlyInventory(wineOutput));
    const nlohmann::json nativeDump = dumpInventory(onlyInventory(nativeOutput));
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

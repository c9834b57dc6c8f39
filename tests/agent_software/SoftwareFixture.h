/*
 * Gives each software test a fresh temporary root holding one folder per drive letter under
 * drives/ and an out folder, and points a profile platform and a run state at them. A test adds
 * files, folders and registry entries in Windows path form, changes the recorded operating-system
 * fields, then calls listing() or list(). Those run ListSoftware with the platform, the pack built
 * from it and the run state. Drive paths map onto the host through hostPath, so a file added on E:
 * lands in drives/E/ even though SetUp only creates drives/C.
 */
#pragma once
// A recorded workstation for the software tests: registry, files of drive C: (and others) in a
// temporary folder, the pack's operating system, and the agent's output folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "agent/run/RunState.h"
#include "agent/software/uLogiciels.h"
#include "platform/profile/ProfilePlatform.h"
#include "shared/Errors.h"
#include "support/TempFolder.h"

namespace varnolt::testing {

namespace fs = std::filesystem;

inline const std::string kUninstallKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
inline const std::string kInstallerProductsKey = "Software\\Classes\\Installer\\Products\\";
inline const std::string kAppPathsKey = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";
inline const std::string kOsLine = "Microsoft Windows XP Professional Service Pack 2";

class SoftwareFixture : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root / "drives" / "C");
        fs::create_directories(root / "out");
        // The listing looks for workstation drives here, so every path given to addFile or
        // addFolder must start with a drive letter that ends up under this folder.
        platform.DrivesFolder = (root / "drives").string();
        platform.ExePathValue = (root / "bin" / "Dozuvezad.exe").string();
        platform.CommonFilesFolderValue = "C:\\Program Files\\Common Files";
        auto& os = platform.PackData.OperatingSystem;
        os.OSName = "Microsoft Windows XP";
        os.OSEdition = "Professional";
        os.CSD = "Service Pack 2";
        run.WorkstationName = "PC01";
        run.FileBaseName = "PC01";
        // Output folder with a trailing slash; writeSpecialSoftwareList writes its file into this
        // same folder.
        run.OutputDirectory = (root / "out").string() + "/";
        run.VersionStamp = "2700";
        run.NtFamily = true;
        // Called after the recorded OS fields are set. The OperatingSystemLine test repeats the
        // call after each change to those fields, before listing again.
        pack.OperatingSystem.Refresh();
    }

    // The host path of a workstation path ("C:\a\b" -> <root>/drives/C/a/b).
    fs::path hostPath(const std::string& windowsPath) const {
        // Keeps the drive letter as given and skips the first three characters ("C:\"). A path
        // shorter than three characters throws std::out_of_range from at() or substr().
        fs::path path = root / "drives" / std::string(1, windowsPath.at(0));
        std::string rest = windowsPath.substr(3);
        // Splits on backslashes and skips empty segments: "C:\a\\b" gives drives/C/a/b. When find
        // returns npos, min turns it into rest.size(), which appends the last segment and ends the
        // loop. "C:\" alone appends nothing and gives the drive folder itself.
        for (std::size_t start = 0; start <= rest.size();) {
            const std::size_t end = std::min(rest.find('\\', start), rest.size());
            if (end > start) path /= rest.substr(start, end - start);
            start = end + 1;
        }
        return path;
    }
    fs::path addFile(const std::string& windowsPath, const std::string& content = "") {
        const fs::path path = hostPath(windowsPath);
        fs::create_directories(path.parent_path());
        // Creates or truncates the file; the default empty content leaves a zero-byte file.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    void addFolder(const std::string& windowsPath) { fs::create_directories(hostPath(windowsPath)); }
    void addUninstall(const std::string& id, const std::string& displayName) {
        platform.SetRegistryValue(kUninstallKey + id, "DisplayName", platform::regSz(displayName));
    }
    void addInstallerProduct(const std::string& id, const std::string& productName) {
        platform.SetRegistryValue(kInstallerProductsKey + id, "ProductName", platform::regSz(productName));
    }
    // The special-software list beside the agent, under the given file name.
    void writeSpecialSoftwareList(const std::string& content, const std::string& fileName = "Dozuvezad.ini") {
        std::ofstream(root / "out" / fileName, std::ios::binary) << content;
    }

    agent::SoftwareListing listing() { return agent::ListSoftware(platform, pack, run); }
    // The list; raises the first failure of a source, as the census step does after storing the list.
    inventory::TextList list() {
        agent::SoftwareListing found = listing();
        // The found list is dropped when a source failed, so a test sees either the exception or
        // the list.
        if (found.FirstFailure) std::rethrow_exception(found.FirstFailure);
        return std::move(found.Software);
    }

    varnolt::test::TempFolder scratch{"varnolt-software"};
    // Members are initialised in declaration order: root needs scratch, and pack needs platform,
    // so this order must stay.
    fs::path root{scratch.path()};
    platform::profile::ProfilePlatform platform;
    platform::TSystemInfo pack{platform.systemInfo()};
    agent::RunState run;
};

} // namespace varnolt::testing

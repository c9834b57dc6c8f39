/*
 * Supplies the Windows implementation of Platform, which CreateWin32Platform creates. Most calls
 * go straight to the single query functions. The object owns the registry, file and
 * system-information objects that registry(), files() and systemInfo() hand out by reference. The
 * version is queried once on first use and then cached. Both the system-information pack and the
 * NT-family checks for printers and the common files folder read the version through that cache.
 */
#include "platform/win32/Win32Platform.h"

#include <cstdio>
#include "platform/win32/WindowsApi.h"

#include "platform/win32/FileVersionResource.h"
#include "platform/win32/OsVersionQuery.h"
#include "platform/win32/SystemQueries.h"
#include "platform/win32/Win32Clock.h"
#include "platform/win32/Win32MachineFiles.h"
#include "platform/win32/Win32Registry.h"
#include "platform/win32/Win32SystemInfo.h"
#include "shared/Errors.h"

namespace varnolt::platform::win32 {

namespace {

class Win32Platform : public Platform {
public:
    // The pack receives the registry and two callbacks into this object rather than fixed version
    // values. registry_ is declared before pack_, so the reference it is given is to an object
    // that is already constructed.
    Win32Platform()
        : pack_(registry_, [this] { return Version(); }, [this] { return VersionEx(); }) {}

    Registry& registry() override { return registry_; }
    MachineFiles& files() override { return files_; }
    SystemInfoSource& systemInfo() override { return pack_; }

    std::string ComputerName() override { return readComputerName(); }
    OsVersion Version() override { return versionFacts().basic; }
    std::optional<OsVersionEx> VersionEx() override { return versionFacts().extended; }

    std::string ExecutablePath() override { return readExecutablePath(); }
    std::optional<FileVersion> ExecutableVersion() override { return readFileVersionResource(readExecutablePath()); }
    // Returns the previous error mode, as SetErrorMode does.
    unsigned ExchangeErrorMode(unsigned mode) override { return SetErrorMode(mode); }
    void ShowMessage(const std::string& caption, const std::string& text) override {
        MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_OK);
    }

    TDateTime Now() override { return localNow(); }
    std::string CommonFilesFolder() override { return readCommonFilesFolder(registry_, isNtFamily()); }
    std::optional<std::string> NetworkUserName() override { return readNetworkUserName(); }
    std::vector<InterfaceRow> InterfaceTable() override { return readInterfaceTable(); }
    std::vector<std::string> Printers() override { return readPrinters(isNtFamily()); }
    std::vector<ShareEntry> Shares() override { return readShares(); }
    std::vector<NetworkResource> NetworkResources() override { return readNetworkResources(); }

    // The NT family maps nothing at the BIOS addresses of the 95/98/Me family: reading there would
    // fault, so it is never tried. This program only runs on the NT family (64-bit Windows).
    std::string ReadBiosArea(std::uint32_t address) override {
        char text[80];
        std::snprintf(text, sizeof text, "Access violation at address %08X: the BIOS area is not mapped on the NT family",
                      static_cast<unsigned>(address));
        throw EAccessViolation(text);
    }
    std::optional<std::vector<AntiVirusProduct>> SecurityCenterAntiVirus() override {
        return readSecurityCenterAntiVirus();
    }

private:
    const OsVersionFacts& versionFacts() {
        // Queries only once. If queryOsVersion raises EOSError, the cache stays empty, and the
        // next call tries again.
        if (!version_) version_ = queryOsVersion();
        return *version_;
    }
    // Compares with the system's platform value, which the static assertions beside queryOsVersion
    // tie to kPlatformWindowsNt.
    bool isNtFamily() { return Version().PlatformId == kPlatformWindowsNt; }

    Win32Registry registry_;
    Win32MachineFiles files_;
    Win32SystemInfo pack_;
    std::optional<OsVersionFacts> version_;
};

} // namespace

std::unique_ptr<Platform> CreateWin32Platform() { return std::make_unique<Win32Platform>(); }

} // namespace varnolt::platform::win32

#pragma once
// Everything the census agent asks of the system it runs on. One object per run; the agent never
// reaches the operating system but through it. Backends: profile (a recorded workstation), linux
// (the machine it runs on), win32 (the Windows API).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shared/DateTime.h"
#include "platform/FileVersion.h"
#include "platform/MachineFiles.h"
#include "platform/Registry.h"
#include "platform/SystemInfo.h"

namespace varnolt::platform {

// The basic version query.
struct OsVersion {
    std::uint32_t PlatformId = 0; // kPlatformWin32s, kPlatformWindows9x or kPlatformWindowsNt
    std::uint32_t Major = 0;
    std::uint32_t Minor = 0;
    std::uint32_t Build = 0;      // on the 95/98/Me family, the low 16 bits
    std::string CSD;              // service-pack text
};
// The platform identifiers the version query reports.
inline constexpr std::uint32_t kPlatformWin32s = 0;
inline constexpr std::uint32_t kPlatformWindows9x = 1; // the 95/98/Me family
inline constexpr std::uint32_t kPlatformWindowsNt = 2;

// The build number that counts, from the number the version query reports: on the 95/98/Me family
// the high 16 bits repeat the major and minor version (0x040003B6 is build 950), so only the low
// 16 bits are the build.
constexpr std::uint32_t BuildNumberOf(std::uint32_t platformId, std::uint32_t reportedBuild) {
    return platformId == kPlatformWindows9x ? (reportedBuild & 0xFFFFu) : reportedBuild;
}

// The extended version query.
struct OsVersionEx {
    std::uint8_t ProductType = 0; // kProductWorkstation, kProductDomainController or kProductServer
    std::uint16_t SuiteMask = 0;  // kSuite… bits
};
inline constexpr std::uint8_t kProductWorkstation = 1;
inline constexpr std::uint8_t kProductDomainController = 2;
inline constexpr std::uint8_t kProductServer = 3;
inline constexpr std::uint16_t kSuiteEnterprise = 0x0002;
inline constexpr std::uint16_t kSuiteDatacenter = 0x0080;
inline constexpr std::uint16_t kSuitePersonal = 0x0200; // the home edition
inline constexpr std::uint16_t kSuiteBlade = 0x0400;    // the web edition

// One row of the IP helper's interface table.
struct InterfaceRow {
    std::string PhysAddr; // raw address bytes (length = the row's address length, at most 8 used)
};

// One share of the local machine (NT family share list, level with paths).
struct ShareEntry {
    std::string Name;
    std::string Path;
};

// One network resource found in the network neighbourhood (95/98/Me family).
struct NetworkResource {
    std::string LocalName;
    std::string RemoteName;
};

// One antivirus product registered with the system's security center, with its members as the
// security center names them. productState packs the product's state: bits 12-15 are 1 when its
// scanning is on, bits 4-7 are 0 when its definitions are up to date.
struct AntiVirusProduct {
    std::string displayName;
    std::uint32_t productState = 0;
    bool operator==(const AntiVirusProduct&) const = default;
};

class Platform {
public:
    virtual ~Platform() = default;

    virtual Registry& registry() = 0;
    virtual MachineFiles& files() = 0;
    virtual SystemInfoSource& systemInfo() = 0;

    // The computer's NetBIOS name, at most 15 characters. Raises EOSError when it cannot be read.
    virtual std::string ComputerName() = 0;
    virtual OsVersion Version() = 0;
    // nullopt when the extended version query fails.
    virtual std::optional<OsVersionEx> VersionEx() = 0;

    // Full host path of the running executable.
    virtual std::string ExecutablePath() = 0;
    // The version resource of the running executable; nullopt when it has none.
    virtual std::optional<FileVersion> ExecutableVersion() = 0;
    // Sets the process's system error mode, returning the previous one.
    virtual unsigned ExchangeErrorMode(unsigned mode) = 0;
    // Shows a message and waits until the user closes it (a message box on a desktop, standard
    // output elsewhere).
    virtual void ShowMessage(const std::string& caption, const std::string& text) = 0;

    // Current local date and time.
    virtual TDateTime Now() = 0;
    // The common program files folder, without trailing delimiter. Raises on failure.
    virtual std::string CommonFilesFolder() = 0;
    // The network provider's user for the current connection; nullopt when the provider answers
    // with an error.
    virtual std::optional<std::string> NetworkUserName() = 0;
    // The interface table, in table order. Raises EOSError when it cannot be read.
    virtual std::vector<InterfaceRow> InterfaceTable() = 0;
    // Printer names as the printer list gives them. Raises on failure.
    virtual std::vector<std::string> Printers() = 0;
    // The local machine's shares. Raises on failure.
    virtual std::vector<ShareEntry> Shares() = 0;
    // Network resources of the network neighbourhood. Raises on failure.
    virtual std::vector<NetworkResource> NetworkResources() = 0;
    // The NUL-terminated text of the BIOS area at a fixed address (0xFE061, 0xFFFF5); only the
    // 95/98/Me family maps it. Raises EAccessViolation where it is not readable.
    virtual std::string ReadBiosArea(std::uint32_t address) = 0;
    // The antivirus products that the security center knows (Windows XP SP2 and later); nullopt
    // where it does not answer.
    virtual std::optional<std::vector<AntiVirusProduct>> SecurityCenterAntiVirus() = 0;
};

// The backend for this run: the profile named by VARNOLT_PROFILE when it is set, otherwise the
// host's native backend. Raises with a message naming the file (and line) of a bad profile.
std::unique_ptr<Platform> CreatePlatform();

} // namespace varnolt::platform

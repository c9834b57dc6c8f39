// The operating system's name from its version numbers, for when the pack gives none: a decision
// table over the platform identifier, the version, the build number and, on the NT family, the
// product type and suite bits of the extended version query.
#include <cctype>
#include <optional>
#include <string>

#include "agent/facts/OsFacts.h"
#include "shared/Cp1252.h"

namespace varnolt::agent {
namespace {

using platform::OsVersion;
using platform::OsVersionEx;

const char* const kUnknownWindows = "WinInconnu";

// The extended facts; when the query fails no product type matches and no suite bit is set.
struct ExtendedFacts {
    std::uint8_t productType = 0;
    std::uint16_t suiteMask = 0;
    bool hasSuite(std::uint16_t bit) const { return (suiteMask & bit) != 0; }
};

ExtendedFacts readExtendedFacts(platform::Platform& platform) {
    const std::optional<OsVersionEx> ex = platform.VersionEx();
    return ex ? ExtendedFacts{ex->ProductType, ex->SuiteMask} : ExtendedFacts{};
}

// Workstation, domain controller and server names of one release; any other type is unknown.
std::string byProductType(std::uint8_t productType, const char* workstation, const char* domainController,
                          const char* server) {
    switch (productType) {
    case platform::kProductWorkstation: return workstation;
    case platform::kProductDomainController: return domainController;
    case platform::kProductServer: return server;
    default: return kUnknownWindows;
    }
}

OsNameFacts windows9xName(const OsVersion& version) {
    const std::uint32_t build = version.Build;
    switch (version.Minor) {
    case 0:
        if (build < 1000) return {"Windows 95", ""};
        if (build == 1111) return {"Windows 95", "OSR1"};
        if (build > 1111) return {"Windows 95", "OSR2"};
        return {kUnknownWindows, ""};
    case 10:
        if (build < 2000) return {"Windows 98", ""};
        if (build > 2000) return {"Windows 98", "Second Edition"};
        return {kUnknownWindows, ""};
    case 90: return {"Windows Millenium", version.CSD};
    default: return {kUnknownWindows, ""};
    }
}

constexpr std::uint32_t kFirstWindows11Build = 22000;

// A workstation or, for either server product type, a server.
std::string workstationOrServer(std::uint8_t productType, const char* workstation, const char* server) {
    return byProductType(productType, workstation, server, server);
}

// The servers of version 10.0 by their release builds.
const char* windowsServer10Name(std::uint32_t build) {
    if (build >= 26100) return "Windows Server 2025";
    if (build >= 20348) return "Windows Server 2022";
    if (build >= 17763) return "Windows Server 2019";
    return "Windows Server 2016";
}

std::string windows10Name(std::uint32_t build, std::uint8_t productType) {
    const char* workstation = build >= kFirstWindows11Build ? "Windows 11" : "Windows 10";
    return workstationOrServer(productType, workstation, windowsServer10Name(build));
}

// Vista and later: version 6.0 to 6.3 and 10.0, named by release; any other version of these
// generations is unknown.
std::string windowsVistaOrLaterName(const OsVersion& version, std::uint8_t productType) {
    if (version.Major == 10 && version.Minor == 0) return windows10Name(version.Build, productType);
    if (version.Major != 6) return kUnknownWindows;
    switch (version.Minor) {
    case 0: return workstationOrServer(productType, "Windows Vista", "Windows Server 2008");
    case 1: return workstationOrServer(productType, "Windows 7", "Windows Server 2008 R2");
    case 2: return workstationOrServer(productType, "Windows 8", "Windows Server 2012");
    case 3: return workstationOrServer(productType, "Windows 8.1", "Windows Server 2012 R2");
    default: return kUnknownWindows;
    }
}

std::string windowsNtName(const OsVersion& version, const ExtendedFacts& ex) {
    if (version.Major >= 6) return windowsVistaOrLaterName(version, ex.productType);
    if (version.Major <= 3)
        return byProductType(ex.productType, "Windows NT Workstation", "Windows NT Enterprise Server",
                             "Windows NT Server");
    if (version.Major == 4)
        return byProductType(ex.productType, "Windows NT 4.0 Workstation", "Windows NT 4.0 Enterprise Server",
                             "Windows NT 4.0 Server");
    if (version.Minor == 0) {
        std::string name = byProductType(ex.productType, "Windows 2000 Professional", "Windows 2000 Advanced Server",
                                         "Windows 2000 Server");
        if (ex.hasSuite(platform::kSuiteDatacenter)) name = "Windows 2000 Datacenter Server";
        return name;
    }
    if (version.Minor == 1)
        return ex.hasSuite(platform::kSuitePersonal) ? "Windows XP Home Edition" : "Windows XP Professional";
    std::string name = byProductType(ex.productType, kUnknownWindows, "Windows 2003 Enterprise Edition",
                                     "Windows 2003 Standard Edition");
    if (ex.hasSuite(platform::kSuiteDatacenter)) name = "Windows 2003 Datacenter Edition";
    if (ex.hasSuite(platform::kSuiteBlade)) name = "Windows 2003 Web Edition";
    return name;
}

OsNameFacts osNameFromVersion(platform::Platform& platform) {
    const OsVersion version = platform.Version();
    switch (version.PlatformId) {
    case platform::kPlatformWin32s: return {"Windows 32", ""};
    case platform::kPlatformWindows9x: return windows9xName(version);
    case platform::kPlatformWindowsNt: return {windowsNtName(version, readExtendedFacts(platform)), version.CSD};
    default: return {kUnknownWindows, ""};
    }
}

} // namespace

std::string TodaysWindowsName(const std::string& packName, const platform::OsVersion& version) {
    const bool windows11 = version.PlatformId == platform::kPlatformWindowsNt && version.Major == 10 &&
                           version.Minor == 0 && version.Build >= kFirstWindows11Build;
    if (!windows11) return packName;
    // Windows 11 keeps "Windows 10" in the product name that its registry reports.
    constexpr std::string_view kOldName = "Windows 10";
    const std::size_t at = packName.find(kOldName);
    const std::size_t after = at + kOldName.size();
    if (at == std::string::npos || (after < packName.size() && std::isdigit(static_cast<unsigned char>(packName[after]))))
        return packName;
    return packName.substr(0, at) + "Windows 11" + packName.substr(after);
}

OsNameFacts ReadOsNameFromVersion(platform::Platform& platform) {
    const OsNameFacts os = osNameFromVersion(platform);
    return {trimText(os.Name), trimText(os.ServicePack)};
}

} // namespace varnolt::agent

// The operating-system part of the pack. Names and registration come from the registry key that
// setup writes them to ("SOFTWARE\Microsoft\Windows NT\CurrentVersion" on the NT family,
// "SOFTWARE\Microsoft\Windows\CurrentVersion" on the 95/98/Me family); the time zone from
// GetTimeZoneInformation with its display name from the registry's time zone list; the regional
// texts from GetLocaleInfoA for the user's locale.
#include "platform/win32/WindowsApi.h"

#include "platform/parsers/ProductKey.h"
#include "platform/win32/PackFacts.h"
#include "platform/win32/Win32Text.h"
#include "shared/Cp1252.h"

namespace varnolt::platform::win32 {

namespace {

constexpr const char* kNtCurrentVersion = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
constexpr const char* k9xCurrentVersion = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";

bool isNtFamily(const OsVersion& version) { return version.PlatformId == kPlatformWindowsNt; }

// Up to Windows Server 2003 the product name leaves the edition out; the edition follows from the
// product type and the suite. Later product names carry their edition ("Windows 10 Pro").
std::string editionName(const OsVersion& version, const std::optional<OsVersionEx>& versionEx) {
    if (!isNtFamily(version) || version.Major >= 6 || !versionEx) return {};
    const auto suite = versionEx->SuiteMask;
    if (versionEx->ProductType == kProductWorkstation)
        return (suite & kSuitePersonal) ? "Home Edition" : "Professional";
    if (suite & kSuiteDatacenter) return "Datacenter Edition";
    if (suite & kSuiteEnterprise) return "Enterprise Edition";
    if (suite & kSuiteBlade) return "Web Edition";
    return "Standard Edition";
}

// The time zone list's display name of the zone whose standard name the system reports; the
// standard name itself when the list has no such zone.
std::string timeZoneDisplayName(Registry& registry, const OsVersion& version) {
    TIME_ZONE_INFORMATION zone{};
    if (GetTimeZoneInformation(&zone) == TIME_ZONE_ID_INVALID) return {};
    const std::string standardName = wideToAnsi(zone.StandardName);
    const std::string listPath = std::string(isNtFamily(version) ? kNtCurrentVersion : k9xCurrentVersion) + "\\Time Zones";
    if (const auto list = registry.OpenKeyReadOnly(listPath))
        for (const auto& name : list->SubKeyNames()) {
            const auto entry = registry.OpenKeyReadOnly(listPath + "\\" + name);
            if (entry && (sameText(entry->ReadString("Std"), standardName) || sameText(name, standardName))) {
                const std::string display = entry->ReadString("Display");
                if (!display.empty()) return display;
            }
        }
    return standardName;
}

std::string localeText(LCTYPE type) {
    char buffer[256] = {};
    if (GetLocaleInfoA(LOCALE_USER_DEFAULT, type, buffer, sizeof buffer) == 0) return {};
    return bufferText(buffer, sizeof buffer);
}

SystemInfoData::OperatingSystemData::LocaleData localeFacts() {
    return {localeText(LOCALE_SENGCOUNTRY), localeText(LOCALE_SLANGUAGE), localeText(LOCALE_SINTLSYMBOL),
            localeText(LOCALE_SSHORTDATE),  localeText(LOCALE_SLONGDATE), localeText(LOCALE_STIMEFORMAT)};
}

} // namespace

SystemInfoData::OperatingSystemData readOperatingSystemFacts(Registry& registry, const OsVersion& version,
                                                              const std::optional<OsVersionEx>& versionEx) {
    SystemInfoData::OperatingSystemData os;
    const auto setup = registry.OpenKeyReadOnly(isNtFamily(version) ? kNtCurrentVersion : k9xCurrentVersion);
    if (setup) {
        os.OSName = setup->ReadString("ProductName");
        os.CSD = setup->ReadString(isNtFamily(version) ? "CSDVersion" : "SubVersionNumber");
        os.ProductID = setup->ReadString("ProductId");
        // Both encodings of the key, before and from Windows 8, are told apart by the decoder.
        if (const auto digitalProductId = setup->ReadValue("DigitalProductId");
            digitalProductId && isNtFamily(version))
            os.ProductKey = DecodeProductKey(digitalProductId->data);
        os.RegisteredUser = setup->ReadString("RegisteredOwner");
        os.RegisteredOrg = setup->ReadString("RegisteredOrganization");
    }
    if (os.CSD.empty()) os.CSD = version.CSD;
    os.OSEdition = editionName(version, versionEx);
    os.TimeZone = timeZoneDisplayName(registry, version);
    os.LocaleInfo = localeFacts();
    return os;
}

} // namespace varnolt::platform::win32

#include "platform/win32/answers/OsFactsAnswers.h"

#include "platform/parsers/ProductKey.h"
#include "shared/Cp1252.h"

namespace varnolt::platform::win32 {

namespace {

constexpr const char* kNtCurrentVersion = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
constexpr const char* k9xCurrentVersion = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";

bool isNtFamily(const OsVersion& version) { return version.PlatformId == kPlatformWindowsNt; }

const char* setupKeyPath(const OsVersion& version) {
    return isNtFamily(version) ? kNtCurrentVersion : k9xCurrentVersion;
}

// The time zone list's display name of the zone whose standard name the system reports; the
// standard name itself when the list has no such zone.
std::string timeZoneDisplayName(Registry& registry, const OsVersion& version, const std::string& standardName) {
    const std::string listPath = std::string(setupKeyPath(version)) + "\\Time Zones";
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

void readSetupKey(const RegistryKey& setup, const OsVersion& version, SystemInfoData::OperatingSystemData& os) {
    os.OSName = setup.ReadString("ProductName");
    os.CSD = setup.ReadString(isNtFamily(version) ? "CSDVersion" : "SubVersionNumber");
    os.ProductID = setup.ReadString("ProductId");
    // Both encodings of the key, before and from Windows 8, are told apart by the decoder.
    if (const auto digitalProductId = setup.ReadValue("DigitalProductId"); digitalProductId && isNtFamily(version))
        os.ProductKey = DecodeProductKey(digitalProductId->data);
    os.RegisteredUser = setup.ReadString("RegisteredOwner");
    os.RegisteredOrg = setup.ReadString("RegisteredOrganization");
}

} // namespace

std::string editionName(const OsVersion& version, const std::optional<OsVersionEx>& versionEx) {
    if (!isNtFamily(version) || version.Major >= 6 || !versionEx) return {};
    const auto suite = versionEx->SuiteMask;
    if (versionEx->ProductType == kProductWorkstation) return (suite & kSuitePersonal) ? "Home Edition" : "Professional";
    if (suite & kSuiteDatacenter) return "Datacenter Edition";
    if (suite & kSuiteEnterprise) return "Enterprise Edition";
    if (suite & kSuiteBlade) return "Web Edition";
    return "Standard Edition";
}

SystemInfoData::OperatingSystemData operatingSystemFactsOf(Registry& registry, const OsVersion& version,
                                                           const std::optional<OsVersionEx>& versionEx,
                                                           const OsLocalAnswers& answers) {
    SystemInfoData::OperatingSystemData os;
    if (const auto setup = registry.OpenKeyReadOnly(setupKeyPath(version))) readSetupKey(*setup, version, os);
    if (os.CSD.empty()) os.CSD = version.CSD;
    os.OSEdition = editionName(version, versionEx);
    if (answers.timeZoneStandardName)
        os.TimeZone = timeZoneDisplayName(registry, version, *answers.timeZoneStandardName);
    os.LocaleInfo = answers.locale;
    return os;
}

} // namespace varnolt::platform::win32

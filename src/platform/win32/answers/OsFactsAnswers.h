#pragma once
// The operating-system part of the pack from the registry and the answers of OsFacts.cpp. Names and
// registration come from the key that setup writes them to ("SOFTWARE\Microsoft\Windows
// NT\CurrentVersion" on the NT family, "SOFTWARE\Microsoft\Windows\CurrentVersion" on the 95/98/Me
// family); the edition from the version; the time zone's display name from the registry's time zone
// list.
#include <optional>
#include <string>

#include "platform/Platform.h"

namespace varnolt::platform::win32 {

// What OsFacts.cpp asks of the system besides the registry.
struct OsLocalAnswers {
    std::optional<std::string> timeZoneStandardName; // GetTimeZoneInformation's StandardName; nullopt when it failed
    SystemInfoData::OperatingSystemData::LocaleData locale; // GetLocaleInfoA's texts, empty where it failed
};

SystemInfoData::OperatingSystemData operatingSystemFactsOf(Registry& registry, const OsVersion& version,
                                                           const std::optional<OsVersionEx>& versionEx,
                                                           const OsLocalAnswers& answers);

// Up to Windows Server 2003 the product name leaves the edition out: it follows from the product
// type and the suite. Later product names carry their edition ("Windows 10 Pro"): empty.
std::string editionName(const OsVersion& version, const std::optional<OsVersionEx>& versionEx);

} // namespace varnolt::platform::win32

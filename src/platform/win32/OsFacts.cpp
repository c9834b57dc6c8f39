// The operating-system part of the pack: the time zone (GetTimeZoneInformation) and the regional
// texts of the user's locale (GetLocaleInfoA) asked here; the registry's names and registration, the
// edition and the time zone's display name in answers/OsFactsAnswers.cpp.
#include "platform/win32/WindowsApi.h"

#include "platform/win32/PackFacts.h"
#include "platform/win32/Win32Text.h"
#include "platform/win32/answers/BufferText.h"
#include "platform/win32/answers/OsFactsAnswers.h"

namespace varnolt::platform::win32 {

namespace {

std::optional<std::string> timeZoneStandardName() {
    TIME_ZONE_INFORMATION zone{};
    if (GetTimeZoneInformation(&zone) == TIME_ZONE_ID_INVALID) return std::nullopt;
    return wideToAnsi(zone.StandardName);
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
    return operatingSystemFactsOf(registry, version, versionEx, OsLocalAnswers{timeZoneStandardName(), localeFacts()});
}

} // namespace varnolt::platform::win32

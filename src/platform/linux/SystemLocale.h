#pragma once
// The regional settings of the system's locale (/etc/default/locale or /etc/locale.conf: LC_ALL,
// then the category's own variable, then LANG; "C" when none is set), read from the C library's
// locale source files: country and language from LC_IDENTIFICATION, the international currency
// symbol from LC_MONETARY, the date and time formats from LC_TIME as Windows pictures.
#include <string>

#include "platform/SystemInfo.h"
#include "platform/linux/SystemFiles.h"

namespace varnolt::platform::linuxbackend {

// The locale name that the system sets for a category ("LC_TIME"), reduced to the name of its
// source file: "fr_CA.UTF-8" -> "fr_CA", "de_DE.UTF-8@euro" -> "de_DE@euro", "C.UTF-8" and "POSIX"
// -> "C".
std::string systemLocaleName(const SystemFiles& files, const std::string& category);

// Texts in Windows-1252; items that the locale does not define stay empty.
SystemInfoData::OperatingSystemData::LocaleData readSystemLocale(const SystemFiles& files);

} // namespace varnolt::platform::linuxbackend

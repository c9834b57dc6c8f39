#pragma once
// The locale definitions of the C library as their source files describe them
// (/usr/share/i18n/locales/<name>: categories LC_TIME, LC_MONETARY, LC_IDENTIFICATION ... with
// keyword "value" lines, "copy" of another locale's category, <Uxxxx> characters and the file's own
// escape and comment characters). Values come back in UTF-8.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/linux/SystemFiles.h"

namespace varnolt::platform::linuxbackend {

class LocaleSources {
public:
    explicit LocaleSources(const SystemFiles& files) : files_(files) {}

    // The first string of `keyword` in `category` of the named locale ("fr_CA", "de_DE@euro"),
    // following "copy" lines; nullopt when the locale, the category or the keyword is not defined.
    std::optional<std::string> value(const std::string& locale, const std::string& category, const std::string& keyword);

private:
    struct Category {
        std::string copyFrom;
        std::map<std::string, std::string> values; // keyword -> raw value text
    };
    struct Definition {
        char escape = '\\';
        std::map<std::string, Category> categories;
    };
    const Definition* definition(const std::string& locale);
    static Definition parse(std::string_view text);

    const SystemFiles& files_;
    std::map<std::string, std::optional<Definition>> loaded_;
};

// The first string of a raw value ("%d//%m//%Y";"x" -> "%d/%m/%Y"), its escapes and <Uxxxx>
// characters decoded to UTF-8.
std::string firstLocaleString(std::string_view raw, char escape);

} // namespace varnolt::platform::linuxbackend

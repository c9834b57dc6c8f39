/*
 * Finds the locale that the system configures for each category and reads regional items from the
 * matching locale source files. LocaleReader loads the locale variables once and maps a category
 * to a source file name. It then looks keywords up through LocaleSources, with fallbacks for
 * modifiers and for the C locale. readSystemLocale gathers the items and converts them to Windows
 * pictures and Windows-1252 text.
 */
#include "platform/linux/SystemLocale.h"

#include <map>
#include <optional>

#include "platform/linux/DatePicture.h"
#include "platform/linux/LocaleSources.h"
#include "platform/linux/TextFields.h"
#include "shared/Cp1252.h"

namespace varnolt::platform::linuxbackend {

namespace {

std::map<std::string, std::string> localeSettings(const SystemFiles& files) {
    // The first file that can be read wins, even when it sets nothing.
    for (const char* path : {"/etc/default/locale", "/etc/locale.conf"})
        if (const auto content = files.read(path, 64 * 1024)) return parseAssignments(*content);
    return {};
}

std::string sourceName(std::string name) {
    std::string modifier;
    if (const std::size_t at = name.find('@'); at != std::string::npos) {
        // The "@" modifier is set aside so that the encoding, which sits before it, can be cut
        // off.
        modifier = name.substr(at);
        name.resize(at);
    }
    if (const std::size_t dot = name.find('.'); dot != std::string::npos) name.resize(dot);
    // "C.UTF-8" reduces to "C", and an empty name also means the C locale.
    if (name.empty() || name == "C" || name == "POSIX") return "C";
    return name + modifier;
}

// What the C locale defines, for systems that do not ship the locale source files.
std::optional<std::string> builtinC(const std::string& category, const std::string& keyword) {
    if (category == "LC_TIME") {
        if (keyword == "d_fmt") return "%m/%d/%y";
        if (keyword == "t_fmt") return "%H:%M:%S";
        if (keyword == "date_fmt") return "%a %b %e %H:%M:%S %Z %Y";
    }
    // Unknown keywords give an empty text, so lookups in the C locale never fail.
    return std::string();
}

class LocaleReader {
public:
    explicit LocaleReader(const SystemFiles& files) : files_(files), sources_(files), settings_(localeSettings(files)) {}

    std::string value(const std::string& category, const std::string& keyword) {
        const std::string name = localeFor(category);
        // "de_DE@euro" is tried first, then "de_DE" when the modifier's file lacks the keyword.
        if (auto text = sources_.value(name, category, keyword)) return *text;
        if (const std::size_t at = name.find('@'); at != std::string::npos)
            if (auto text = sources_.value(name.substr(0, at), category, keyword)) return *text;
        // The built-in values apply only when the C source file is absent.
        if (name == "C" && !files_.exists("/usr/share/i18n/locales/C")) return builtinC(category, keyword).value_or("");
        return {};
    }

    std::string localeFor(const std::string& category) const {
        // LC_ALL overrides the category's own variable, which overrides LANG; variables set to an
        // empty value are passed over.
        for (const std::string& variable : {std::string("LC_ALL"), category, std::string("LANG")}) {
            const auto found = settings_.find(variable);
            if (found != settings_.end() && !found->second.empty()) return sourceName(found->second);
        }
        return "C";
    }

private:
    const SystemFiles& files_;
    LocaleSources sources_;
    std::map<std::string, std::string> settings_;
};

} // namespace

std::string systemLocaleName(const SystemFiles& files, const std::string& category) {
    return LocaleReader(files).localeFor(category);
}

SystemInfoData::OperatingSystemData::LocaleData readSystemLocale(const SystemFiles& files) {
    LocaleReader locale(files);
    SystemInfoData::OperatingSystemData::LocaleData info;
    const std::string territory(trimView(locale.value("LC_IDENTIFICATION", "territory")));
    const std::string language(trimView(locale.value("LC_IDENTIFICATION", "language")));
    info.FullCountryCode = utf8ToAnsi(territory);
    // When both are present the result is "language (territory)", such as "English (Canada)";
    // otherwise it is the language alone, or empty.
    info.FullLocalizeLanguage = utf8ToAnsi(territory.empty() || language.empty() ? language : language + " (" + territory + ")");
    info.InternationalMonetarySymbol = utf8ToAnsi(trimView(locale.value("LC_MONETARY", "int_curr_symbol")));
    info.ShortDateFormat = utf8ToAnsi(windowsPicture(locale.value("LC_TIME", "d_fmt")));
    std::string dateAndTime = locale.value("LC_TIME", "date_fmt");
    // date_fmt holds both date and time; d_t_fmt is the fallback when the locale lacks it.
    if (dateAndTime.empty()) dateAndTime = locale.value("LC_TIME", "d_t_fmt");
    info.LongDateFormat = utf8ToAnsi(windowsDatePicture(dateAndTime));
    std::string time = locale.value("LC_TIME", "t_fmt");
    // Locales that define only a 12-hour format fall back to t_fmt_ampm.
    if (time.empty()) time = locale.value("LC_TIME", "t_fmt_ampm");
    info.TimeFormat = utf8ToAnsi(windowsPicture(time));
    return info;
}

} // namespace varnolt::platform::linuxbackend

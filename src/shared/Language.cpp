/*
 * Finds and loads the language files of the wizard and the launcher. The code in LangCode.ini
 * picks English.ini or French.ini in the Language folder, and each path is resolved ignoring
 * letter case before the ini file is read. TLanguage and TLauncherTexts each load their file once,
 * when built.
 */
#include "shared/Language.h"

#include "shared/Convert.h"
#include "shared/FileNames.h"
#include "shared/Paths.h"
#include "shared/TextKeys.h"

#include <filesystem>
#include <system_error>

namespace varnolt {
namespace {

std::string hostPath(const std::string& folder, std::string_view name) {
    return findFileIgnoringCase(includeTrailingPathDelimiter(folder) + std::string(name));
}

std::string languageFilePath(const std::string& folder, int code) {
    return hostPath(folder, languageFileName(code));
}

} // namespace

int ReadLangCode(const std::string& programFolder) {
    const std::string path = hostPath(programFolder, "LangCode.ini");
    std::error_code error;
    // A missing file, or a path that is not a regular file, means French without reading anything.
    if (!std::filesystem::is_regular_file(path, error)) return kLanguageFrench;
    const TMemIniFile ini(path);
    // A missing key reads as "0", which is French.
    return StrToInt(ini.ReadString("LangCode", "LangCode", "0"));
}

std::string languageFolder(const std::string& programFolder) {
    return includeTrailingPathDelimiter(programFolder) + "Language";
}

std::string languageFileName(int code) {
    // Every code other than English falls back to French.
    return code == kLanguageEnglish ? "English.ini" : "French.ini";
}

TLanguage::TLanguage(std::string folder, int code)
    : folder_(std::move(folder)), code_(code), store_(languageFilePath(folder_, code)) {}

TLanguage TLanguage::forProgram(const std::string& programFolder) {
    return TLanguage(languageFolder(programFolder), ReadLangCode(programFolder));
}

std::string TLanguage::lookup(std::string_view section, std::string_view key) const {
    return store_.ReadString(section, key, "");
}

TLauncherTexts::TLauncherTexts(const std::string& launcherFolder)
    : code_(ReadLangCode(launcherFolder)),
      store_(languageFilePath(languageFolder(launcherFolder), code_)) {}

std::string TLauncherTexts::text(std::string_view key) const {
    return store_.ReadString(kLauncherSection, key, "");
}

} // namespace varnolt

#pragma once
// Localized texts of the wizard and the launcher. The texts live in "Language/French.ini" and
// "Language/English.ini" beside the program; "LangCode.ini" beside the program says which one to use.
// Files are found whatever the letter case of their names.
#include "shared/uMyIniFiles.h"

#include <string>
#include <string_view>

namespace varnolt {

inline constexpr int kLanguageFrench = 0;
inline constexpr int kLanguageEnglish = 1;

// The language code in "LangCode.ini" (section "LangCode", key "LangCode") in `programFolder`: 0 when
// the file is missing or has no such key. A value that is not an integer throws EConvertError.
int ReadLangCode(const std::string& programFolder);

// The "Language" folder inside `programFolder` (a host path).
std::string languageFolder(const std::string& programFolder);
// "English.ini" for code 1; "French.ini" for 0 and for every code without a language file of its own.
std::string languageFileName(int code);

// The wizard's localized text table: the language file of `code` in `folder`, loaded once. A missing
// file gives an empty table.
class TLanguage {
public:
    TLanguage(std::string folder, int code);
    // The table of the program in `programFolder`, in the language that its "LangCode.ini" names.
    static TLanguage forProgram(const std::string& programFolder);

    // The text of the key; the empty text when the section or the key is missing.
    std::string lookup(std::string_view section, std::string_view key) const;

    const std::string& folder() const { return folder_; }
    int code() const { return code_; }

private:
    std::string folder_;
    int code_;
    TMemIniFile store_;
};

// The launcher's texts: the language file chosen the same way, of which the launcher reads only
// section "MainInstaller". Loaded once at start; kept until the main window is gone.
class TLauncherTexts {
public:
    explicit TLauncherTexts(const std::string& launcherFolder);
    // The text of `key` in section "MainInstaller"; the empty text when missing.
    std::string text(std::string_view key) const;
    int code() const { return code_; }

private:
    int code_;
    TMemIniFile store_;
};

} // namespace varnolt

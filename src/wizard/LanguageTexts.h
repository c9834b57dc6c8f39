#pragma once
// The repository routines' texts from the wizard's language file.
#include "shared/Language.h"
#include "wizard/WizardTexts.h"

namespace varnolt::wizard {

class LanguageTexts : public WizardTexts {
public:
    explicit LanguageTexts(const TLanguage& language) : language_(language) {}
    std::string Text(const std::string& section, const std::string& key) const override {
        return language_.lookup(section, key);
    }

private:
    const TLanguage& language_;
};

// The text of the key, or `fallback` when the language file has none: for the messages of this
// host that the language files may not carry yet.
inline std::string textOr(const WizardTexts& texts, const std::string& section, const std::string& key,
                          const std::string& fallback) {
    std::string text = texts.Text(section, key);
    return text.empty() ? fallback : text;
}

} // namespace varnolt::wizard

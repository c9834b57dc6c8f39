#pragma once
// The localized texts the repository routines show, looked up by section and key. The wizard
// answers from its language file (LanguageTexts.h); a key the file lacks gives the empty text.
#include <string>

namespace varnolt::wizard {

class WizardTexts {
public:
    virtual ~WizardTexts() = default;
    virtual std::string Text(const std::string& section, const std::string& key) const = 0;
};

} // namespace varnolt::wizard

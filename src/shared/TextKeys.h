#pragma once
// Every (section, key) pair that the programs look up in the language files, in one place: the
// wizard's texts and the launcher's (all in section "MainInstaller"). The language files must carry
// each of them.
#include <string_view>
#include <vector>

namespace varnolt {

struct TextKey {
    std::string_view section;
    std::string_view key;
};

// The 106 pairs the wizard asks for ("Msg" and "MSG" are one section and are listed once, as "Msg").
const std::vector<TextKey>& WizardTextKeys();
// The 13 pairs the launcher asks for.
const std::vector<TextKey>& LauncherTextKeys();

inline constexpr std::string_view kLauncherSection = "MainInstaller";

} // namespace varnolt

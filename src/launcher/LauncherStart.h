#pragma once
// What the launcher decides before its window exists.
#include <string>
#include <string_view>

#include "launcher/LauncherSystem.h"

namespace varnolt::launcher {

// The application's title until the window has loaded the language file's "Title".
inline constexpr std::string_view kInitialApplicationTitle = "Varnolt 2.5";

// On the NT family, the user must be an administrator; elsewhere there is no rights check.
bool MayInstall(SystemFamily& family, AccessRights& rights);

} // namespace varnolt::launcher

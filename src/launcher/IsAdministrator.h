#pragma once
// Whether the user who runs the launcher may install: a member of the built-in Administrators
// group, or else allowed to open the service control manager with full rights.
#include <cstdint>
#include <vector>

#include "launcher/LauncherSystem.h"

namespace varnolt::launcher {

// The security identifier of the built-in Administrators group (S-1-5-32-544) as bytes.
std::vector<std::uint8_t> BuiltinAdministratorsSid();

// True when the token holds the Administrators group as an enabled group (a group kept only to deny
// access, as in the restricted token of a user who has not raised his rights, does not count);
// otherwise whether the service control manager opens with read, write and execute rights.
bool IsAdministrator(AccessRights& rights);

} // namespace varnolt::launcher

/*
 * Grants installation outright off the NT family and asks IsAdministrator only on it.
 */
#include "launcher/LauncherStart.h"

#include "launcher/IsAdministrator.h"

namespace varnolt::launcher {

bool MayInstall(SystemFamily& family, AccessRights& rights) {
    return !family.IsNtFamily() || IsAdministrator(rights);
}

} // namespace varnolt::launcher

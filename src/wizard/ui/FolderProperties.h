#pragma once
// The desktop's own properties view of a folder (its rights, size, sharing), where the desktop
// offers one: the shell's "properties" verb on Windows, the file manager's ShowItemProperties
// call on a freedesktop.org desktop.
#include <QString>

namespace varnolt::wizard::ui {

// False when the desktop has no such view or refuses to show it.
bool showDesktopFolderProperties(const QString& folder);

} // namespace varnolt::wizard::ui

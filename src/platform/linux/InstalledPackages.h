#pragma once
// The installed packages of the Debian package manager (/var/lib/dpkg/status: the paragraphs whose
// Status ends in "installed"). RPM databases are not read: they are Berkeley DB or SQLite files of
// binary package headers that only the rpm library decodes.
#include <string>
#include <string_view>
#include <vector>

#include "platform/linux/SystemFiles.h"

namespace varnolt::platform::linuxbackend {

struct InstalledPackage {
    std::string Key;     // the package name; "name:arch" when the name is installed for two architectures
    std::string Name;
    std::string Version;
};

// In the file's order.
std::vector<InstalledPackage> parseDpkgStatus(std::string_view status);
std::vector<InstalledPackage> readInstalledPackages(const SystemFiles& files);

} // namespace varnolt::platform::linuxbackend

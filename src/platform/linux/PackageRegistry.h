#pragma once
// The registry of a Linux machine. It holds no key of its own; the one view it serves is the
// installed packages as uninstall registrations, so that the census lists them as it lists the
// software of a Windows workstation:
//   Software\Microsoft\Windows\CurrentVersion\uninstall\<package>   DisplayName = "<package> <version>"
// (and the keys above it), in HKEY_LOCAL_MACHINE's one view. Every other key is missing, and
// HKEY_CURRENT_USER holds no key. The package list is read when the view is
// first opened, once per run.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Registry.h"
#include "platform/linux/InstalledPackages.h"
#include "platform/linux/SystemFiles.h"

namespace varnolt::platform::linuxbackend {

class PackageRegistry : public Registry {
public:
    explicit PackageRegistry(const SystemFiles& files) : files_(files) {}
    std::unique_ptr<RegistryKey> OpenKey(RegRoot root, RegView view, const std::string& path) override;
    bool HasTwoViews() override { return false; }

private:
    const std::vector<InstalledPackage>& packages();

    const SystemFiles& files_;
    std::optional<std::vector<InstalledPackage>> packages_; // names and versions in Windows-1252
    std::unordered_map<std::string, std::size_t> byKey_;    // upper-cased key -> index
};

} // namespace varnolt::platform::linuxbackend

// The software registered with the system: uninstall entries and Windows Installer products.
#include "agent/SoftwareSources.h"
#include "shared/Cp1252.h"

namespace varnolt::agent {
namespace {

const char* const kUninstallKey = "Software\\Microsoft\\Windows\\CurrentVersion\\uninstall";
const char* const kInstallerProductsKey = "Software\\Classes\\Installer\\Products\\";

// The service packs of Windows stay out of the list; "Service Pack for Office" does not name Windows.
bool isWindowsServicePack(const std::string& name) {
    return containsText(name, "Windows") && containsText(name, "Service") && containsText(name, "Pack");
}

// Calls `use` with the trimmed value `valueName` of every subkey of `path` that opens.
template <typename Use>
void forEachSubKeyValue(SoftwareSearch& search, const std::string& path, const std::string& valueName, Use use) {
    auto& registry = search.Platform.registry();
    const auto parent = registry.OpenKeyReadOnly(path);
    if (!parent) return;
    std::string prefix = path;
    if (prefix.back() != '\\') prefix += '\\';
    for (const std::string& name : parent->SubKeyNames()) {
        if (const auto key = registry.OpenKeyReadOnly(prefix + name)) use(trimText(key->ReadString(valueName)));
    }
}

void addUninstallEntries(SoftwareSearch& search) {
    forEachSubKeyValue(search, kUninstallKey, "DisplayName", [&](std::string name) {
        if (name.empty() || isWindowsServicePack(name)) return;
        if (name == "McAfee VirusScan" && !search.McAfeeBuild.empty()) name += " " + search.McAfeeBuild;
        search.List.push_back(name);
    });
}

void addInstallerProducts(SoftwareSearch& search) {
    forEachSubKeyValue(search, kInstallerProductsKey, "ProductName", [&](const std::string& name) {
        if (!name.empty()) search.AddUnlessHeld(name);
    });
}

} // namespace

void AddRegisteredSoftware(SoftwareSearch& search) {
    addUninstallEntries(search);
    addInstallerProducts(search);
}

} // namespace varnolt::agent

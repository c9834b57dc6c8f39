// The software registered with the system: uninstall entries and Windows Installer products of the
// machine (in each registry view), then the uninstall entries of the user.
#include "agent/software/SoftwareSources.h"
#include "shared/Cp1252.h"

#include <vector>

namespace varnolt::agent {
namespace {

const char* const kUninstallKey = "Software\\Microsoft\\Windows\\CurrentVersion\\uninstall";
const char* const kInstallerProductsKey = "Software\\Classes\\Installer\\Products\\";

// The service packs of Windows stay out of the list; "Service Pack for Office" does not name Windows.
bool isWindowsServicePack(const std::string& name) {
    return containsText(name, "Windows") && containsText(name, "Service") && containsText(name, "Pack");
}

using platform::RegRoot;
using platform::RegView;

// Where the machine's software is registered: both views on a 64-bit system (its 64-bit programs,
// then its 32-bit ones under "SOFTWARE\Wow6432Node"), the one view elsewhere.
std::vector<RegView> machineViews(platform::Registry& registry) {
    if (registry.HasTwoViews()) return {RegView::Bit64, RegView::Bit32};
    return {RegView::Native};
}

// Calls `use` with the trimmed value `valueName` of every subkey of `path` that opens.
template <typename Use>
void forEachSubKeyValue(SoftwareSearch& search, RegRoot root, RegView view, const std::string& path,
                        const std::string& valueName, Use use) {
    auto& registry = search.Platform.registry();
    const auto parent = registry.OpenKey(root, view, path);
    if (!parent) return;
    std::string prefix = path;
    if (prefix.back() != '\\') prefix += '\\';
    for (const std::string& name : parent->SubKeyNames()) {
        if (const auto key = registry.OpenKey(root, view, prefix + name)) use(trimText(key->ReadString(valueName)));
    }
}

void addUninstallEntries(SoftwareSearch& search, RegRoot root, RegView view) {
    forEachSubKeyValue(search, root, view, kUninstallKey, "DisplayName", [&](std::string name) {
        if (name.empty() || isWindowsServicePack(name)) return;
        if (name == "McAfee VirusScan" && !search.McAfeeBuild.empty()) name += " " + search.McAfeeBuild;
        search.List.push_back(name);
    });
}

void addInstallerProducts(SoftwareSearch& search, RegView view) {
    forEachSubKeyValue(search, RegRoot::LocalMachine, view, kInstallerProductsKey, "ProductName",
                       [&](const std::string& name) {
                           if (!name.empty()) search.AddUnlessHeld(name);
                       });
}

} // namespace

void AddRegisteredSoftware(SoftwareSearch& search) {
    const std::vector<RegView> views = machineViews(search.Platform.registry());
    for (const RegView view : views) addUninstallEntries(search, RegRoot::LocalMachine, view);
    for (const RegView view : views) addInstallerProducts(search, view);
    // Programs installed for the user who runs the census alone, after the machine's.
    addUninstallEntries(search, RegRoot::CurrentUser, RegView::Native);
}

} // namespace varnolt::agent

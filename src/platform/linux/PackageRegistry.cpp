#include "platform/linux/PackageRegistry.h"

#include "shared/Cp1252.h"

namespace varnolt::platform::linuxbackend {

namespace {

const std::vector<std::string> kUninstallPath = {"Software", "Microsoft", "Windows", "CurrentVersion", "uninstall"};

std::vector<std::string> pathComponents(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Empty components are dropped, so leading, trailing or doubled backslashes are ignored, and
    // an empty path gives no parts.
    while (start <= path.size()) {
        std::size_t end = path.find('\\', start);
        if (end == std::string::npos) end = path.size();
        if (end > start) parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// String data carries its terminating null byte.
RegValue stringValue(const std::string& text) { return {RegType::String, text + '\0'}; }

// A key on the way to the uninstall view: its one subkey.
class PathKey : public RegistryKey {
public:
    explicit PathKey(std::string child) : child_(std::move(child)) {}
    std::vector<std::string> SubKeyNames() const override { return {child_}; }
    std::optional<RegValue> ReadValue(const std::string&) const override { return std::nullopt; }

private:
    std::string child_;
};

class UninstallKey : public RegistryKey {
public:
    explicit UninstallKey(const std::vector<InstalledPackage>& packages) : packages_(packages) {}
    std::vector<std::string> SubKeyNames() const override {
        std::vector<std::string> names;
        names.reserve(packages_.size());
        for (const auto& package : packages_) names.push_back(package.Key);
        return names;
    }
    std::optional<RegValue> ReadValue(const std::string&) const override { return std::nullopt; }

private:
    const std::vector<InstalledPackage>& packages_;
};

class PackageKey : public RegistryKey {
public:
    explicit PackageKey(const InstalledPackage& package) : package_(package) {}
    std::vector<std::string> SubKeyNames() const override { return {}; }
    std::optional<RegValue> ReadValue(const std::string& name) const override {
        // Joins name and version with a space, for example "bash 5.2".
        if (sameText(name, "DisplayName")) return stringValue(package_.Name + " " + package_.Version);
        if (sameText(name, "DisplayVersion")) return stringValue(package_.Version);
        return std::nullopt;
    }

private:
    const InstalledPackage& package_;
};

} // namespace

const std::vector<InstalledPackage>& PackageRegistry::packages() {
    if (!packages_) {
        packages_ = readInstalledPackages(files_);
        byKey_.reserve(packages_->size());
        for (std::size_t i = 0; i < packages_->size(); ++i) {
            InstalledPackage& package = (*packages_)[i];
            for (std::string* text : {&package.Key, &package.Name, &package.Version}) *text = utf8ToAnsi(*text);
            // emplace keeps the first package when two keys match after upper-casing.
            byKey_.emplace(ansiUpperCase(package.Key), i);
        }
    }
    return *packages_;
}

std::unique_ptr<RegistryKey> PackageRegistry::OpenKey(RegRoot root, RegView, const std::string& path) {
    if (root != RegRoot::LocalMachine) return nullptr;
    const auto parts = pathComponents(path);
    // Anything deeper than a package key does not exist.
    if (parts.size() > kUninstallPath.size() + 1) return nullptr;
    for (std::size_t i = 0; i < parts.size() && i < kUninstallPath.size(); ++i)
        if (!sameText(parts[i], kUninstallPath[i])) return nullptr;
    // The root itself is not shown.
    if (parts.empty()) return nullptr;
    // Handles a prefix of the path: "Software\Microsoft" (two parts) gives a key whose one subkey
    // is "Windows", and the package list is not read yet.
    if (parts.size() < kUninstallPath.size()) return std::make_unique<PathKey>(kUninstallPath[parts.size()]);
    const auto& list = packages();
    if (parts.size() == kUninstallPath.size()) return std::make_unique<UninstallKey>(list);
    // Package keys are looked up by upper-cased name.
    const auto found = byKey_.find(ansiUpperCase(parts.back()));
    return found == byKey_.end() ? nullptr : std::make_unique<PackageKey>(list[found->second]);
}

} // namespace varnolt::platform::linuxbackend

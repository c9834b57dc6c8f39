#pragma once
// One registry root of a recorded workstation (HKEY_LOCAL_MACHINE or HKEY_CURRENT_USER), held in memory: keys in the order they were first
// created (the order of the export they come from), key and value names compared without regard to
// letter case by Windows-1252 rules. Paths are backslash-separated; empty components (leading,
// trailing or doubled backslashes) are ignored, so "" is the root.
#include <memory>
#include <string>
#include <string_view>

#include "platform/Registry.h"
#include "platform/parsers/RegFile.h"

namespace varnolt::platform::profile {

class RegistryTree {
public:
    RegistryTree();

    // Creates the key and every missing key above it.
    void AddKey(std::string_view path);
    // Removes the key with everything below it; nothing happens when it does not exist. The root
    // cannot be removed (its content is).
    void DeleteKey(std::string_view path);
    // Creates the key when needed; replaces a value of the same name.
    void SetValue(std::string_view keyPath, std::string_view name, RegValue value);
    // Nothing happens when the key or the value does not exist.
    void DeleteValue(std::string_view keyPath, std::string_view name);

    // A read-only view of the key; nullptr when it does not exist. The view stays valid after the
    // tree changes (a removed key keeps its last content) and sees later changes to that key.
    std::unique_ptr<RegistryKey> Open(std::string_view path) const;

    struct Node;

private:
    std::shared_ptr<Node> root_;
};

// Applies the changes of a registry export to one root's `tree`, in file order.
void applyRegFile(const RegFile& file, RegistryTree& tree, RegRoot root = RegRoot::LocalMachine);

} // namespace varnolt::platform::profile

/*
 * Holds one registry root in memory as a tree of shared nodes and replays export changes onto it.
 * Each Node keeps its subkeys in creation order, with a map from upper-cased name to position for
 * lookups that ignore letter case, and keeps its values in a list searched in order. AddKey and
 * SetValue create any missing key along the path, while DeleteKey, DeleteValue and Open stop at
 * the first missing component. Open returns a TreeKey that shares its node, so the key survives
 * later edits and removals. applyRegFile feeds one root's changes through these methods in file
 * order.
 */
#include "platform/profile/RegistryTree.h"

#include <unordered_map>
#include <utility>
#include <vector>

#include "shared/Cp1252.h"

namespace varnolt::platform::profile {

struct RegistryTree::Node {
    std::string Name;
    std::vector<std::shared_ptr<Node>> Children;               // creation order
    // Each child has one entry here, and its number is the child's current index in Children;
    // removeChild rebuilds the map to keep this true.
    std::unordered_map<std::string, std::size_t> ChildIndex;   // upper-cased name -> position
    std::vector<std::pair<std::string, RegValue>> Values;

    std::shared_ptr<Node> child(std::string_view name) const {
        const auto found = ChildIndex.find(ansiUpperCase(name));
        return found == ChildIndex.end() ? nullptr : Children[found->second];
    }
    // Names that differ only in letter case reach the same child, and the first spelling is kept:
    // adding "Foo" and then "FOO" returns the node named "Foo".
    std::shared_ptr<Node> childOrNew(std::string_view name) {
        if (auto existing = child(name)) return existing;
        auto created = std::make_shared<Node>();
        created->Name = std::string(name);
        ChildIndex.emplace(ansiUpperCase(name), Children.size());
        Children.push_back(created);
        return created;
    }
    void removeChild(std::string_view name) {
        const auto found = ChildIndex.find(ansiUpperCase(name));
        if (found == ChildIndex.end()) return;
        Children.erase(Children.begin() + static_cast<std::ptrdiff_t>(found->second));
        // Erasing shifts every later child down by one, so the whole index is rebuilt rather than
        // adjusted.
        ChildIndex.clear();
        for (std::size_t i = 0; i < Children.size(); ++i) ChildIndex.emplace(ansiUpperCase(Children[i]->Name), i);
    }
    const RegValue* value(std::string_view name) const {
        // SetValue never stores two names that match, so the first match is the only one.
        for (const auto& [valueName, value] : Values)
            if (sameText(valueName, name)) return &value;
        return nullptr;
    }
};

namespace {

using Node = RegistryTree::Node;

// Splits on backslashes and drops empty pieces: "\A\\B\" gives {"A","B"}, and "" gives none, so
// the path names the root. The views point into path, which must outlive them.
std::vector<std::string_view> keyComponents(std::string_view path) {
    std::vector<std::string_view> components;
    std::size_t start = 0;
    // Using <= lets the text after the last backslash be taken, since that piece ends at
    // path.size().
    while (start <= path.size()) {
        std::size_t end = path.find('\\', start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) components.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return components;
}

// An open key: it shares its node with the tree, so it stays valid when the tree changes and sees
// later changes to that key, as a key held open in the registry does.
class TreeKey : public RegistryKey {
public:
    explicit TreeKey(std::shared_ptr<const Node> node) : node_(std::move(node)) {}

    std::vector<std::string> SubKeyNames() const override {
        std::vector<std::string> names;
        names.reserve(node_->Children.size());
        for (const auto& child : node_->Children) names.push_back(child->Name);
        return names;
    }
    std::optional<RegValue> ReadValue(const std::string& name) const override {
        const RegValue* value = node_->value(name);
        if (!value) return std::nullopt;
        return *value;
    }

private:
    std::shared_ptr<const Node> node_;
};

} // namespace

RegistryTree::RegistryTree() : root_(std::make_shared<Node>()) {}

void RegistryTree::AddKey(std::string_view path) {
    auto node = root_;
    for (const auto component : keyComponents(path)) node = node->childOrNew(component);
}

void RegistryTree::DeleteKey(std::string_view path) {
    const auto components = keyComponents(path);
    if (components.empty()) {
        // An empty path clears the root by swapping in a fresh node; keys already opened on the
        // old root keep its content.
        root_ = std::make_shared<Node>();
        return;
    }
    auto parent = root_;
    // Walks to the parent of the last component; a missing component leaves parent null, and
    // nothing is removed.
    for (std::size_t i = 0; i + 1 < components.size() && parent; ++i) parent = parent->child(components[i]);
    if (parent) parent->removeChild(components.back());
}

void RegistryTree::SetValue(std::string_view keyPath, std::string_view name, RegValue value) {
    auto node = root_;
    for (const auto component : keyComponents(keyPath)) node = node->childOrNew(component);
    // An existing value keeps its place in the list and its first spelling; only its data is
    // replaced.
    for (auto& [valueName, existing] : node->Values)
        if (sameText(valueName, name)) {
            existing = std::move(value);
            return;
        }
    node->Values.emplace_back(std::string(name), std::move(value));
}

void RegistryTree::DeleteValue(std::string_view keyPath, std::string_view name) {
    auto node = root_;
    for (const auto component : keyComponents(keyPath)) {
        node = node->child(component);
        if (!node) return;
    }
    // Removes every entry whose name matches, which is at most one.
    std::erase_if(node->Values, [&](const auto& entry) { return sameText(entry.first, name); });
}

std::unique_ptr<RegistryKey> RegistryTree::Open(std::string_view path) const {
    std::shared_ptr<const Node> node = root_;
    for (const auto component : keyComponents(path)) {
        node = node->child(component);
        if (!node) return nullptr;
    }
    return std::make_unique<TreeKey>(node);
}

void applyRegFile(const RegFile& file, RegistryTree& tree, RegRoot root) {
    for (const auto& change : file.changes) {
        // Changes for other roots are skipped, so one export can be applied once per root.
        if (change.root != root) continue;
        switch (change.kind) {
        case RegFileChange::Kind::AddKey: tree.AddKey(change.keyPath); break;
        case RegFileChange::Kind::DeleteKey: tree.DeleteKey(change.keyPath); break;
        case RegFileChange::Kind::SetValue: tree.SetValue(change.keyPath, change.valueName, change.value); break;
        case RegFileChange::Kind::DeleteValue: tree.DeleteValue(change.keyPath, change.valueName); break;
        }
    }
}

} // namespace varnolt::platform::profile

/*
 * Keeps the texts and their owned objects in two parallel vectors at equal positions, and
 * maintains the two lazy indexes over them. An append extends an index that is already built,
 * while Put, Delete and Clear drop both indexes so that the next IndexOf or IndexOfName rebuilds
 * one. The indexes store positions, which is why any change that moves or rewrites a text makes
 * them stale.
 */
#include "shared/THashedStringList.h"

#include "shared/Cp1252.h"

namespace varnolt {

int THashedStringList::Add(std::string text, std::unique_ptr<THashedStringList> object) {
    texts_.push_back(std::move(text));
    objects_.push_back(std::move(object));
    // An index already built takes the new line at once (a later line is found first, as a rebuild
    // would find it), so that adding n lines between lookups costs n steps, not n rebuilds.
    if (valueHashValid_) indexValue(Count() - 1);
    if (nameHashValid_) indexName(Count() - 1);
    return Count() - 1;
}

void THashedStringList::Put(int index, std::string text) {
    // at() throws std::out_of_range for a bad index before either index is marked stale.
    texts_.at(static_cast<std::size_t>(index)) = std::move(text);
    changed();
}

void THashedStringList::Delete(int index) {
    const auto position = static_cast<std::size_t>(index);
    // A negative index cast to size_t becomes huge, so any index out of range is silently ignored
    // here, unlike in Put.
    if (position >= texts_.size()) return;
    texts_.erase(texts_.begin() + index);
    objects_.erase(objects_.begin() + index);
    // Every position after the deleted one shifts down by one, so both indexes are stale.
    changed();
}

void THashedStringList::Clear() {
    texts_.clear();
    objects_.clear();
    changed();
}

int THashedStringList::IndexOf(std::string_view text) const {
    if (!valueHashValid_) rebuildValueIndex();
    // The key is upper-cased the same way as the indexed texts, so "path" finds "PATH".
    return valueHash_.ValueOf(ansiUpperCase(text));
}

int THashedStringList::IndexOfName(std::string_view name) const {
    if (!nameHashValid_) rebuildNameIndex();
    return nameHash_.ValueOf(ansiUpperCase(name));
}

// Only the first '=' splits the text: "Path=C:\a=b" has the name "Path" and the value "C:\a=b".
// "=x" has an empty name.
std::string_view THashedStringList::NameOf(std::string_view text) {
    const std::size_t equals = text.find('=');
    return equals == std::string_view::npos ? std::string_view() : text.substr(0, equals);
}

std::string_view THashedStringList::ValueOf(std::string_view text) {
    const std::size_t equals = text.find('=');
    return equals == std::string_view::npos ? std::string_view() : text.substr(equals + 1);
}

void THashedStringList::changed() {
    valueHashValid_ = false;
    nameHashValid_ = false;
}

void THashedStringList::indexValue(int index) const {
    valueHash_.Add(ansiUpperCase(texts_[static_cast<std::size_t>(index)]), index);
}

void THashedStringList::indexName(int index) const {
    const std::string& text = texts_[static_cast<std::size_t>(index)];
    // A text without '=' stays out of the name index, so a plain line "x" is never found by
    // IndexOfName("x"). "=v" is indexed under the empty name.
    if (text.find('=') != std::string::npos) nameHash_.Add(ansiUpperCase(NameOf(text)), index);
}

void THashedStringList::rebuildValueIndex() const {
    valueHash_.Clear();
    // Adding positions in increasing order puts later ones at the head of each chain, so a
    // duplicate key finds its last text.
    for (int i = 0; i < Count(); ++i) indexValue(i);
    valueHashValid_ = true;
}

void THashedStringList::rebuildNameIndex() const {
    nameHash_.Clear();
    for (int i = 0; i < Count(); ++i) indexName(i);
    nameHashValid_ = true;
}

} // namespace varnolt

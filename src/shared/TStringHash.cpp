/*
 * A chained hash table kept in two vectors: items_ holds every item added since the last Clear, in
 * order, and heads_ holds each bucket's first item index, with next linking items by their index
 * in items_. Removed items stay in items_ marked kRemoved, so indexes never shift and grow skips
 * them. Add doubles the bucket count before items_ reaches twice its size, removed items included,
 * and keeps a key's bucket as the top bucketBits_ bits of the spread hash.
 */
#include "shared/TStringHash.h"

namespace varnolt {

TStringHash::TStringHash() = default;

std::uint32_t TStringHash::HashOf(std::string_view key) {
    std::uint32_t hash = 0;
    for (char c : key) {
        // Rotate left by 2, then mix the byte in: "AB" gives (0x41 rotated, 0x104) xor 0x42 =
        // 0x146.
        hash = (hash << 2) | (hash >> 30);
        hash ^= static_cast<unsigned char>(c);
    }
    return hash;
}

std::size_t TStringHash::bucketOf(std::string_view key) const {
    // The key's hash spread over the table (the plain hash's low bits alone repeat too often).
    return static_cast<std::size_t>((HashOf(key) * 0x9E3779B1u) >> (32 - bucketBits_));
}

void TStringHash::link(std::int32_t item) {
    std::int32_t& head = heads_[bucketOf(items_[static_cast<std::size_t>(item)].key)];
    items_[static_cast<std::size_t>(item)].next = head;
    head = item;
}

void TStringHash::grow() {
    // The first Add on an empty table grows it, since 0 >= 2 * 0, and makes 8 buckets. The 16th
    // item then doubles the table to 16 buckets, the 32nd to 32, and so on.
    bucketBits_ = bucketBits_ == 0 ? 3 : bucketBits_ + 1;
    heads_.assign(std::size_t{1} << bucketBits_, kNoItem);
    // Relinking in increasing index order leaves later items at the chain heads, so the rule that
    // the last added is found first survives growth.
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].next != kRemoved) link(static_cast<std::int32_t>(i));
}

void TStringHash::Add(std::string_view key, int value) {
    if (items_.size() >= 2 * heads_.size()) grow();
    items_.push_back(Item{std::string(key), value, kNoItem});
    link(static_cast<std::int32_t>(items_.size() - 1));
}

int TStringHash::ValueOf(std::string_view key) const {
    // Before any Add, or after Clear, there is no bucket to read, and bucketBits_ is 0.
    if (heads_.empty()) return -1;
    for (std::int32_t i = heads_[bucketOf(key)]; i != kNoItem; i = items_[static_cast<std::size_t>(i)].next)
        if (items_[static_cast<std::size_t>(i)].key == key) return items_[static_cast<std::size_t>(i)].value;
    return -1;
}

std::int32_t* TStringHash::findLink(std::string_view key) {
    if (heads_.empty()) return nullptr;
    std::int32_t* link = &heads_[bucketOf(key)];
    while (*link != kNoItem) {
        // Returning the address of the link rather than the item lets Remove splice the chain
        // without tracking the previous item.
        if (items_[*link].key == key) return link;
        link = &items_[*link].next;
    }
    return nullptr;
}

bool TStringHash::Modify(std::string_view key, int value) {
    std::int32_t* link = findLink(key);
    if (link == nullptr) return false;
    items_[*link].value = value;
    return true;
}

void TStringHash::Remove(std::string_view key) {
    if (std::int32_t* link = findLink(key)) {
        const std::int32_t removed = *link;
        *link = items_[static_cast<std::size_t>(removed)].next;
        // The item stays in items_ so that every other index stays valid. The mark keeps grow from
        // relinking it.
        items_[static_cast<std::size_t>(removed)].next = kRemoved;
    }
}

void TStringHash::Clear() {
    // bucketBits_ returns to 0, so the next Add starts again from 8 buckets.
    heads_.clear();
    bucketBits_ = 0;
    items_.clear();
}

} // namespace varnolt

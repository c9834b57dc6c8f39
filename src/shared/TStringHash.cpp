#include "shared/TStringHash.h"

namespace varnolt {

TStringHash::TStringHash() { heads_.fill(kNoItem); }

std::uint32_t TStringHash::HashOf(std::string_view key) {
    std::uint32_t hash = 0;
    for (char c : key) {
        hash = (hash << 2) | (hash >> 30);
        hash ^= static_cast<unsigned char>(c);
    }
    return hash;
}

void TStringHash::Add(std::string_view key, int value) {
    std::int32_t& head = heads_[HashOf(key) % kBucketCount];
    items_.push_back(Item{std::string(key), value, head});
    head = static_cast<std::int32_t>(items_.size() - 1);
}

int TStringHash::ValueOf(std::string_view key) const {
    for (std::int32_t i = heads_[HashOf(key) % kBucketCount]; i != kNoItem; i = items_[i].next)
        if (items_[i].key == key) return items_[i].value;
    return -1;
}

std::int32_t* TStringHash::findLink(std::string_view key) {
    std::int32_t* link = &heads_[HashOf(key) % kBucketCount];
    while (*link != kNoItem) {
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
    if (std::int32_t* link = findLink(key)) *link = items_[*link].next;
}

void TStringHash::Clear() {
    heads_.fill(kNoItem);
    items_.clear();
}

} // namespace varnolt

#pragma once
// The hash table behind the indexes of THashedStringList: buckets, each a singly linked chain of
// items (key, value, next). New items go to the head of their chain, so when one key is added twice
// the later one is found first. The bucket table grows with the items (a lookup costs the same with
// ten entries as with a million) and costs nothing while the table is empty.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varnolt {

class TStringHash {
public:
    TStringHash();

    // Adds an item at the head of the key's chain (an earlier item of the same key stays behind it).
    void Add(std::string_view key, int value);
    // Value of the first item of the key's chain whose key equals `key` exactly; -1 when none.
    int ValueOf(std::string_view key) const;
    // Changes the value of the item that ValueOf finds; false when there is none.
    bool Modify(std::string_view key, int value);
    // Unlinks the item that ValueOf finds.
    void Remove(std::string_view key);
    void Clear();

    // The hash of a key: from 0, for each byte rotate left by 2 bits and exclusive-or the byte in.
    static std::uint32_t HashOf(std::string_view key);

private:
    static constexpr std::int32_t kNoItem = -1;
    static constexpr std::int32_t kRemoved = -2;  // an item unlinked by Remove

    struct Item {
        std::string key;
        int value;
        std::int32_t next;
    };

    // Index in items_ of the link that leads to the item of `key` (the bucket head or an item's next).
    std::int32_t* findLink(std::string_view key);
    std::size_t bucketOf(std::string_view key) const;
    // Doubles the bucket table (8 buckets at first) and relinks every item, later items first.
    void grow();
    void link(std::int32_t item);

    std::vector<std::int32_t> heads_;  // a power of two in size, or empty
    unsigned bucketBits_ = 0;
    std::vector<Item> items_;
};

} // namespace varnolt

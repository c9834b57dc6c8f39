#pragma once
// The word sort's weights of each Windows-1252 character (see WordSort.h).
#include <cstdint>

namespace varnolt {

struct WordSortWeight {
    std::uint8_t primary[4];   // up to two primary weights of two bytes ("æ" weighs as "a" and "e")
    std::uint8_t count;        // how many primary weights; 0 for characters that weigh only as special
    std::uint8_t diacritic[2]; // per primary weight; 2 is none
    std::uint8_t letterCase[2];// per primary weight, letter case left out; 2 is none
    std::uint8_t special[2];   // the weight of a hyphen, apostrophe or control character; 0 0 is none
};

extern const WordSortWeight kWordSortWeights[256];

} // namespace varnolt

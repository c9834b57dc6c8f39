/*
 * Builds a sort key from per-character table weights, in four sections joined by a separator byte:
 * primary weights, diacritics, letter cases and specials. Comparing keys byte by byte then lets
 * the primaries decide first, then accents, then case, and only then hyphens, apostrophes and
 * control characters. A character may add two primary weights, or none when it weighs only as a
 * special.
 */
#include "shared/WordSort.h"

#include <cstdint>

#include "shared/WordSortWeights.h"

namespace varnolt {
namespace {

constexpr char kSectionEnd = 1;
constexpr unsigned char kNoWeight = 2; // diacritic and case weight of a plain letter

void dropTrailingPlainWeights(std::string& weights) {
    while (!weights.empty() && static_cast<unsigned char>(weights.back()) == kNoWeight) weights.pop_back();
}

} // namespace

std::string wordSortKey(std::string_view ansi) {
    std::string primary, diacritics, cases, specials;
    std::uint32_t primaryCount = 0;
    for (const char c : ansi) {
        const WordSortWeight& weight = kWordSortWeights[static_cast<unsigned char>(c)];
        for (unsigned i = 0; i < weight.count; ++i) {
            primary += static_cast<char>(weight.primary[2 * i]);
            primary += static_cast<char>(weight.primary[2 * i + 1]);
            diacritics += static_cast<char>(weight.diacritic[i]);
            cases += static_cast<char>(weight.letterCase[i]);
            ++primaryCount;
        }
        if (weight.count == 0 && weight.special[0] != 0) {
            // Hyphens, apostrophes and control characters weigh by their place among the letters.
            const std::uint32_t place = 0xFFFF - (primaryCount & 0xFFFF);
            specials += static_cast<char>(place >> 8);
            specials += static_cast<char>(place & 0xFF);
            specials += static_cast<char>(weight.special[0]);
            specials += static_cast<char>(weight.special[1]);
        }
    }
    // Dropping trailing plain weights leaves a word of plain letters with empty diacritic and case
    // sections that end at the separator byte.
    dropTrailingPlainWeights(diacritics);
    dropTrailingPlainWeights(cases);
    // The order of the sections is the order of significance, so a later section can only break
    // ties left by the sections before it.
    std::string key = primary;
    key += kSectionEnd;
    key += diacritics;
    key += kSectionEnd;
    key += cases;
    key += kSectionEnd;
    key += kSectionEnd;
    key += specials;
    key += '\0';
    return key;
}

int wordSortCompare(std::string_view a, std::string_view b) {
    // std::string::compare compares the chars as unsigned char, which matches the byte order the
    // keys are built for. Both keys are rebuilt on every call.
    const int order = wordSortKey(a).compare(wordSortKey(b));
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

} // namespace varnolt

#pragma once
// The order in which Windows sorts words for people (its "word sort", the user locale's comparison
// ignoring letter case), for Windows-1252 text, so that every system sorts a list as a Windows
// workstation does. Hyphens and apostrophes count only when the texts are otherwise equal;
// punctuation and symbols (the blank and "_" among them) come before digits, digits before letters;
// accents count after the letters (é beside e) and "æ" sorts as "ae".
#include <string>
#include <string_view>

namespace varnolt {

// The text's sort key: two texts compare as their keys compare byte by byte (unsigned).
std::string wordSortKey(std::string_view ansi);
// <0, 0 or >0.
int wordSortCompare(std::string_view a, std::string_view b);

} // namespace varnolt

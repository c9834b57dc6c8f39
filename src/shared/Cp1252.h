#pragma once
// Windows-1252 (ANSI) text: every text the system handles is a std::string of Windows-1252 bytes.
// Conversion happens only at the edges (Linux facts and Qt speak UTF-8 / UTF-16).
#include <string>
#include <string_view>
#include <vector>

namespace varnolt {

// UTF-8 -> Windows-1252. Characters with no Windows-1252 form become '?'; malformed UTF-8 bytes are
// taken as Windows-1252 bytes, so that text already in Windows-1252 passes through unchanged.
std::string utf8ToAnsi(std::string_view utf8);
// Windows-1252 -> UTF-8. The five unassigned bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1
// control of the same value, as Windows does.
std::string ansiToUtf8(std::string_view ansi);
// UTF-16LE code units -> Windows-1252, one character per code point (NULs kept). An unpaired
// surrogate and a character with no Windows-1252 form become '?'; an odd last byte is dropped.
std::string utf16leToAnsi(std::string_view bytes);

// Upper- and lower-casing by Windows-1252 rules: é folds to É, ÿ to Ÿ, š to Š, œ to Œ, ž to Ž.
char ansiUpperChar(char c);
char ansiLowerChar(char c);
std::string ansiUpperCase(std::string_view text);
std::string ansiLowerCase(std::string_view text);

// Case-insensitive equality by Windows-1252 rules.
bool sameText(std::string_view a, std::string_view b);
// Case-insensitive substring test by Windows-1252 rules; an empty needle is never found.
bool containsText(std::string_view haystack, std::string_view needle);
// Locale-style comparison ignoring letter case, as sorting lists for people needs: letters compare
// by their base letter first (é beside e, not after z), then by accent, then byte order.
// Returns <0, 0 or >0.
int ansiCompareText(std::string_view a, std::string_view b);

// Removes every byte below 33 (blanks and control characters) from both ends.
std::string trimText(std::string_view text);

// Splits a text into lines: a line ends at CR LF, a lone CR or a lone LF; a final line break does
// not start an extra empty line.
std::vector<std::string> splitLines(std::string_view text);
// The text with its CR LF, lone CR and lone LF line separators as single LF characters, as a
// terminal shows lines (Windows message texts separate their lines by a lone CR).
std::string terminalLines(std::string_view text);
// Joins lines, each followed by CR LF (the last one too).
std::string joinLinesCrLf(const std::vector<std::string>& lines);

} // namespace varnolt

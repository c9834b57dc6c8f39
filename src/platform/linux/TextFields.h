#pragma once
// Small readers of the text formats that Linux system files use.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnolt::platform::linuxbackend {

// Removes blanks and control characters (bytes below 33) from both ends.
std::string_view trimView(std::string_view text);
// The lines of a text, split at LF (a CR before it is dropped).
std::vector<std::string_view> textLines(std::string_view text);
// Fields separated by runs of blanks or tabs.
std::vector<std::string_view> blankFields(std::string_view text);
// A number in hexadecimal, with or without "0x"; nullopt for anything else.
std::optional<std::uint64_t> parseHex(std::string_view text);
// A decimal number; nullopt for anything else (blanks around allowed).
std::optional<std::uint64_t> parseDecimal(std::string_view text);

// How a line that ends with an escape character goes on with the next one.
struct LineContinuation {
    char escape = '\\';
    // Locale sources: a line ending with the escape character doubled is not continued.
    bool doubledEscapeEnds = false;
    // Samba and NFS files: a continuing line loses its leading blanks.
    bool trimContinuingLines = false;
};

// The lines of a text with each line that ends (blanks aside) with the escape character joined to
// the next one, the escape character and the blanks after it dropped.
std::vector<std::string> continuedLines(std::string_view text, const LineContinuation& rules);

// The assignments of a shell-style configuration file (os-release, /etc/default/locale):
// NAME=value, NAME="value" or NAME='value'; comments, blank lines and malformed lines are skipped;
// backslash escapes inside double quotes are honoured. A later assignment replaces an earlier one.
std::map<std::string, std::string> parseAssignments(std::string_view text);

// Decodes the octal escapes (\040 blank, \011 tab, \012 line feed, \134 backslash) of the mount
// tables.
std::string decodeOctalEscapes(std::string_view text);

} // namespace varnolt::platform::linuxbackend

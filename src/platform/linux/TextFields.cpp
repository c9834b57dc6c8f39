/*
 * Splits and parses the text found in system files: trimming, lines, continued lines,
 * blank-separated fields, hexadecimal and decimal numbers, shell-style assignments and octal
 * escapes. The views returned by trimView, textLines and blankFields point into the caller's text,
 * which must outlive them. continuedLines, parseAssignments and decodeOctalEscapes build owned
 * strings.
 */
#include "platform/linux/TextFields.h"

#include <charconv>
#include <utility>

namespace varnolt::platform::linuxbackend {

std::string_view trimView(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
    return text.substr(begin, end - begin);
}

std::vector<std::string_view> textLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // The loop ends at the end of the text, so "a\n" yields one line rather than a trailing empty
    // one, while "a\n\nb" yields three.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Carriage returns of CRLF line ends are dropped.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> continuedLines(std::string_view text, const LineContinuation& rules) {
    std::vector<std::string> lines;
    std::string pending;
    for (std::string_view line : textLines(text)) {
        // Only lines that continue a pending one are trimmed, and only when the rules ask for it.
        if (rules.trimContinuingLines && !pending.empty()) line = trimView(line);
        const std::string_view trimmed = trimView(line);
        // With doubledEscapeEnds set, a line ending in two escapes ends there instead of
        // continuing.
        const bool doubled = trimmed.size() >= 2 && trimmed[trimmed.size() - 2] == rules.escape;
        if (!trimmed.empty() && trimmed.back() == rules.escape && !(rules.doubledEscapeEnds && doubled)) {
            // The part is stored without leading blanks or its escape: "a \" followed by "  b"
            // gives "a b" when continuing lines are trimmed.
            pending += trimmed.substr(0, trimmed.size() - 1);
            continue;
        }
        // The final line keeps its own blanks unless trimming applies.
        pending += line;
        lines.push_back(std::move(pending));
        pending.clear();
    }
    // Text that ends on a continued line still yields its gathered part.
    if (!pending.empty()) lines.push_back(std::move(pending));
    return lines;
}

std::vector<std::string_view> blankFields(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
        if (i > start) fields.push_back(text.substr(start, i - start));
    }
    return fields;
}

std::optional<std::uint64_t> parseHex(std::string_view text) {
    text = trimView(text);
    // A "0x" prefix is dropped only when digits follow it, so "0x" alone fails below.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text.remove_prefix(2);
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // The whole text must be digits; empty text, stray characters and values over 64 bits all give
    // nullopt.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<std::uint64_t> parseDecimal(std::string_view text) {
    text = trimView(text);
    std::uint64_t value = 0;
    // No sign is accepted, so "-1" and "+1" both give nullopt.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

namespace {

bool isNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

std::optional<std::string> unquote(std::string_view value) {
    if (value.empty()) return std::string();
    const char quote = value.front();
    if (quote == '\'') {
        // Single quotes keep every character literally and must close at the very end.
        if (value.size() < 2 || value.back() != '\'') return std::nullopt;
        return std::string(value.substr(1, value.size() - 2));
    }
    if (quote != '"') {
        std::string plain;
        for (std::size_t i = 0; i < value.size(); ++i) {
            // Outside quotes, a backslash keeps the next character as written; a backslash at the
            // very end stays in place.
            if (value[i] == '\\' && i + 1 < value.size()) ++i;
            plain += value[i];
        }
        return plain;
    }
    std::string text;
    for (std::size_t i = 1; i < value.size(); ++i) {
        const char c = value[i];
        // The closing quote must end the value, so 'A="x" y' is rejected.
        if (c == '"') return i + 1 == value.size() ? std::optional<std::string>(text) : std::nullopt;
        if (c == '\\' && i + 1 < value.size()) {
            text += value[++i];
            continue;
        }
        text += c;
    }
    return std::nullopt; // no closing quote
}

} // namespace

std::map<std::string, std::string> parseAssignments(std::string_view text) {
    std::map<std::string, std::string> values;
    for (std::string_view line : textLines(text)) {
        line = trimView(line);
        if (line.empty() || line.front() == '#') continue;
        // A leading "export " is accepted, as in shell files.
        if (line.substr(0, 7) == "export ") line = trimView(line.substr(7));
        const std::size_t equals = line.find('=');
        // Lines without a name before "=" are skipped.
        if (equals == 0 || equals == std::string_view::npos) continue;
        const std::string_view name = line.substr(0, equals);
        bool valid = true;
        for (char c : name) valid = valid && isNameChar(c);
        if (!valid) continue;
        // Later assignments of a name replace earlier ones; values with bad quoting are skipped
        // and leave any earlier value in place.
        if (auto value = unquote(line.substr(equals + 1))) values[std::string(name)] = std::move(*value);
    }
    return values;
}

std::string decodeOctalEscapes(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto octal = [&](std::size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '7'; };
        // Only a backslash followed by exactly three octal digits is decoded; anything else is
        // copied as is.
        if (text[i] == '\\' && octal(i + 1) && octal(i + 2) && octal(i + 3)) {
            // For example, "\040" gives 32, a space.
            decoded += char(((text[i + 1] - '0') << 6) | ((text[i + 2] - '0') << 3) | (text[i + 3] - '0'));
            i += 3;
            continue;
        }
        decoded += text[i];
    }
    return decoded;
}

} // namespace varnolt::platform::linuxbackend

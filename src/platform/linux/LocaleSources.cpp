/*
 * Reads the C library's locale source files. definition() loads and caches one parsed file per
 * locale name, parse() collects each LC_ category's keyword lines and copy target, and value()
 * follows copy links from locale to locale until the keyword is found, then decodes it with
 * firstLocaleString and appendUtf8.
 */
#include "platform/linux/LocaleSources.h"

#include "platform/linux/TextFields.h"

namespace varnolt::platform::linuxbackend {

namespace {

// Encodes one code point in UTF-8 by its range: U+00E9 becomes 0xC3 (0xC0 | 0xE9 >> 6) then 0xA9
// (0x80 | 0x29). Values of 0x110000 or more append nothing.
void appendUtf8(std::string& out, unsigned long code) {
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x110000) {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

} // namespace

std::string firstLocaleString(std::string_view raw, char escape) {
    std::string out;
    raw = trimView(raw);
    if (raw.empty()) return out;
    // Unquoted values are cut at the first ';' and kept as written; a <U0020> here is not decoded.
    if (raw.front() != '"') { // an unquoted symbol such as <U0020> or a number
        for (std::size_t i = 0; i < raw.size() && raw[i] != ';'; ++i) out += raw[i];
        return std::string(trimView(out));
    }
    for (std::size_t i = 1; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '"') break;
        // An escape makes the next character literal: with escape '/', "//" gives one '/', and an
        // escaped quote does not end the string.
        if (c == escape && i + 1 < raw.size()) {
            out += raw[++i];
            continue;
        }
        // A <Uxxxx> is decoded only when a '>' follows and the digits parse as hex; otherwise the
        // '<' is copied as is.
        if (c == '<' && i + 1 < raw.size() && raw[i + 1] == 'U') {
            const std::size_t close = raw.find('>', i);
            if (close != std::string_view::npos) {
                if (const auto code = parseHex(raw.substr(i + 2, close - i - 2))) {
                    appendUtf8(out, static_cast<unsigned long>(*code));
                    i = close;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

LocaleSources::Definition LocaleSources::parse(std::string_view text) {
    Definition definition;
    // The first pass reads escape_char and comment_char, which the second pass needs both for
    // joining continued lines and for spotting comment lines.
    char comment = '#';
    // The escape and comment characters may only be redefined before the first category.
    for (std::string_view line : textLines(text)) {
        const auto fields = blankFields(trimView(line));
        if (fields.size() == 2 && fields[1].size() == 1) {
            if (fields[0] == "escape_char") definition.escape = fields[1][0];
            else if (fields[0] == "comment_char") comment = fields[1][0];
        }
        if (!fields.empty() && fields[0].substr(0, 3) == "LC_") break;
    }
    Category* current = nullptr;
    std::string currentName;
    for (const std::string& whole : continuedLines(text, {.escape = definition.escape, .doubledEscapeEnds = true})) {
        const std::string_view line = trimView(whole);
        if (line.empty() || line.front() == comment) continue;
        const std::size_t gap = line.find_first_of(" \t");
        const std::string_view keyword = line.substr(0, gap);
        const std::string_view rest = gap == std::string_view::npos ? std::string_view() : trimView(line.substr(gap));
        if (!current) {
            // Only a bare LC_ line opens a category; lines outside a category are ignored.
            if (keyword.substr(0, 3) == "LC_" && rest.empty()) {
                currentName = std::string(keyword);
                // A category named twice reuses the same map entry.
                current = &definition.categories[currentName];
            }
            continue;
        }
        // Any END line closes the current category, whatever name follows it.
        if (keyword == "END") {
            current = nullptr;
            continue;
        }
        // A repeated keyword keeps its first value, since emplace does not overwrite.
        if (keyword == "copy") current->copyFrom = firstLocaleString(rest, definition.escape);
        else current->values.emplace(std::string(keyword), std::string(rest));
    }
    return definition;
}

const LocaleSources::Definition* LocaleSources::definition(const std::string& locale) {
    // Only plain names are looked up; rejecting a '/' or a leading '.' keeps the path to a file
    // directly inside the locales folder.
    if (locale.empty() || locale.find('/') != std::string::npos || locale.front() == '.') return nullptr;
    auto found = loaded_.find(locale);
    if (found == loaded_.end()) {
        const auto text = files_.read("/usr/share/i18n/locales/" + locale, 4u << 20);
        // Failures are cached too, as nullopt, so a missing file is read only once; map nodes do
        // not move, so the returned pointer stays valid.
        found = loaded_.emplace(locale, text ? std::optional<Definition>(parse(*text)) : std::nullopt).first;
    }
    return found->second ? &*found->second : nullptr;
}

std::optional<std::string> LocaleSources::value(const std::string& locale, const std::string& category,
                                                const std::string& keyword) {
    std::string name = locale;
    // At most 8 hops, which ends a cycle of copy lines. A missing locale or category at any hop
    // gives nullopt, and so does a category with neither the keyword nor a copy, since its empty
    // copyFrom ends the loop.
    for (int depth = 0; depth < 8 && !name.empty(); ++depth) {
        const Definition* definition = this->definition(name);
        if (!definition) return std::nullopt;
        const auto cat = definition->categories.find(category);
        if (cat == definition->categories.end()) return std::nullopt;
        const auto found = cat->second.values.find(keyword);
        // Decoded with the escape character of the file where the keyword was found.
        if (found != cat->second.values.end()) return firstLocaleString(found->second, definition->escape);
        name = cat->second.copyFrom;
    }
    return std::nullopt;
}

} // namespace varnolt::platform::linuxbackend

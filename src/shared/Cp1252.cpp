/*
 * Converts between Windows-1252 bytes and UTF-8 or UTF-16LE, and provides case folding, comparison
 * and line helpers that work byte by byte on Windows-1252 text. The table for 0x80..0x9F is the
 * only place where a byte and its code point differ; codePointOf and byteOf use it in opposite
 * directions, and every other byte equals its code point. utf16leToAnsi goes through UTF-8 and
 * utf8ToAnsi, so both inputs share one mapping to bytes. The case functions map one byte to one
 * byte, which lets sameText and ansiCompareText compare position by position.
 */
#include "shared/Cp1252.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace varnolt {
namespace {

// Unicode code points of the bytes 0x80..0x9F in Windows-1252.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t codePointOf(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
    return byte;
}

int byteOf(char32_t cp) {
    // A code point from 0x80 to 0x9F is not taken directly. It is searched for in the table, so
    // only the values the table holds map back to their own byte.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == cp) return static_cast<int>(0x80 + i);
    // -1 means "no Windows-1252 form"; utf8ToAnsi writes '?' for it.
    return -1;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // Two-byte form, for example 0xE9 gives 0xC3 0xA9.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        // Four-byte code points come only from surrogate pairs or decoded four-byte UTF-8.
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at `i`; returns its length, or 0 when the bytes there are not UTF-8.
std::size_t decodeUtf8(std::string_view s, std::size_t i, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    std::size_t len = 0;
    // Lead bytes 0xC0 and 0xC1 are excluded because they could only start overlong two-byte forms.
    // 0xF4 is the highest lead byte allowed.
    if (b0 >= 0xC2 && b0 <= 0xDF) { len = 2; cp = b0 & 0x1F; }
    else if (b0 >= 0xE0 && b0 <= 0xEF) { len = 3; cp = b0 & 0x0F; }
    else if (b0 >= 0xF0 && b0 <= 0xF4) { len = 4; cp = b0 & 0x07; }
    else return 0;
    // A sequence cut off by the end of the text counts as not UTF-8.
    if (i + len > s.size()) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong three- and four-byte forms and values above 0x10FFFF are refused.
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))) return 0;
    return len;
}

// Base letter of an accented Windows-1252 letter, in upper case; other bytes unchanged.
unsigned char baseLetter(unsigned char upper) {
    // baseLetter is used only by ansiCompareText to order accented letters beside their plain
    // letter. The input is already upper-cased, so only upper-case bytes are listed.
    switch (upper) {
    case 0xC0: case 0xC1: case 0xC2: case 0xC3: case 0xC4: case 0xC5: return 'A';
    case 0xC7: return 'C';
    case 0xC8: case 0xC9: case 0xCA: case 0xCB: return 'E';
    case 0xCC: case 0xCD: case 0xCE: case 0xCF: return 'I';
    case 0xD1: return 'N';
    case 0xD2: case 0xD3: case 0xD4: case 0xD5: case 0xD6: case 0xD8: return 'O';
    case 0xD9: case 0xDA: case 0xDB: case 0xDC: return 'U';
    case 0xDD: case 0x9F: return 'Y';
    case 0x8A: return 'S';
    case 0x8E: return 'Z';
    default: return upper;
    }
}

} // namespace

std::string utf8ToAnsi(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        if (b0 < 0x80) { out += static_cast<char>(b0); ++i; continue; }
        char32_t cp = 0;
        const std::size_t len = decodeUtf8(utf8, i, cp);
        // The byte 0xE9 followed by ASCII 't' fails the continuation check, so the byte is copied
        // as it stands. This is how text already in Windows-1252 passes through.
        if (len == 0) { out += static_cast<char>(b0); ++i; continue; }
        const int byte = byteOf(cp);
        out += byte < 0 ? '?' : static_cast<char>(byte);
        i += len;
    }
    return out;
}

std::string ansiToUtf8(std::string_view ansi) {
    std::string out;
    out.reserve(ansi.size() + ansi.size() / 4);
    for (char c : ansi) appendUtf8(out, codePointOf(static_cast<unsigned char>(c)));
    return out;
}

std::string utf16leToAnsi(std::string_view bytes) {
    constexpr char32_t kReplacement = 0xFFFD;
    std::string utf8;
    utf8.reserve(bytes.size() / 2);
    const auto unitAt = [&](std::size_t i) {
        return static_cast<char32_t>(static_cast<unsigned char>(bytes[i]) |
                                     (static_cast<unsigned char>(bytes[i + 1]) << 8));
    };
    // The loop stops at i + 1 < size, so an odd last byte is never read.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const char32_t unit = unitAt(i);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t low = unitAt(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. That code
                // point has no Windows-1252 byte and later becomes '?'.
                appendUtf8(utf8, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        // An unpaired surrogate becomes U+FFFD, which byteOf cannot map, so utf8ToAnsi writes '?'.
        appendUtf8(utf8, (unit >= 0xD800 && unit <= 0xDFFF) ? kReplacement : unit);
    }
    return utf8ToAnsi(utf8);
}

char ansiUpperChar(char c) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 'a' && b <= 'z') return static_cast<char>(b - 32);
    // Letters in the 0xE0..0xFE block sit 32 above their upper case. 0xF7 is excluded because it
    // is not a letter, and 0xFF is handled below because its upper case lives at 0x9F.
    if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<char>(b - 32);
    switch (b) {
    // In the 0x80..0x9F block, each lower-case letter sits 0x10 above its upper case.
    case 0x9A: return static_cast<char>(0x8A);
    case 0x9C: return static_cast<char>(0x8C);
    case 0x9E: return static_cast<char>(0x8E);
    case 0xFF: return static_cast<char>(0x9F);
    default: return c;
    }
}

char ansiLowerChar(char c) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 'A' && b <= 'Z') return static_cast<char>(b + 32);
    // This mirrors ansiUpperChar: 0xD7 is skipped, and 0x9F goes to 0xFF.
    if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return static_cast<char>(b + 32);
    switch (b) {
    case 0x8A: return static_cast<char>(0x9A);
    case 0x8C: return static_cast<char>(0x9C);
    case 0x8E: return static_cast<char>(0x9E);
    case 0x9F: return static_cast<char>(0xFF);
    default: return c;
    }
}

std::string ansiUpperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = ansiUpperChar(c);
    return out;
}

std::string ansiLowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = ansiLowerChar(c);
    return out;
}

bool sameText(std::string_view a, std::string_view b) {
    // Case mapping keeps the length, so texts of different lengths can never be equal.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ansiUpperChar(a[i]) != ansiUpperChar(b[i])) return false;
    return true;
}

bool containsText(std::string_view haystack, std::string_view needle) {
    // std::string::find would report an empty needle at position 0, so it is refused here.
    if (needle.empty()) return false;
    return ansiUpperCase(haystack).find(ansiUpperCase(needle)) != std::string::npos;
}

int ansiCompareText(std::string_view a, std::string_view b) {
    // One pass, no copies: the first base-letter difference decides; failing that the shorter text
    // comes first; failing that the first difference of the upper-cased bytes (the accent) decides.
    const std::size_t n = std::min(a.size(), b.size());
    int accents = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const auto ua = static_cast<unsigned char>(ansiUpperChar(a[i]));
        const auto ub = static_cast<unsigned char>(ansiUpperChar(b[i]));
        if (ua == ub) continue;
        const auto ba = baseLetter(ua), bb = baseLetter(ub);
        if (ba != bb) return ba < bb ? -1 : 1;
        // Only the first accent difference is kept, and a later base-letter difference still
        // overrides it. For "éa" against "eb", position 0 records an accent, then 'A' < 'B'
        // returns -1.
        if (accents == 0) accents = ua < ub ? -1 : 1;
    }
    // At equal lengths, the recorded accent difference decides, or 0 when there is none.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return accents;
}

std::string trimText(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) < 33) ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) < 33) --end;
    return std::string(text.substr(begin, end - begin));
}

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        // CR LF counts as one break, so "a\r\nb" gives two lines, not three.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // Text after the last break becomes a line. Empty text gives no lines, and a trailing break
    // adds no empty line.
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

std::string terminalLines(std::string_view text) {
    std::string lines;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            lines += '\n';
            // A lone LF goes through the else branch unchanged, so all three separators end as one
            // LF.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            lines += text[i];
        }
    }
    return lines;
}

std::string joinLinesCrLf(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

} // namespace varnolt

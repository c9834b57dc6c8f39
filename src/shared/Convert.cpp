/*
 * Parses integer and float text and prints floats in a fixed form. TryStrToInt skips leading
 * spaces and a sign, then passes the rest to parseHex or parseDecimal depending on whether a
 * hexadecimal prefix is there. StrToInt and StrToIntDef wrap it with an exception or a default.
 * TryStrToFloat screens characters before calling std::from_chars, and FloatToStr prints with
 * %.15G and then rewrites the exponent through systemExponent.
 */
#include "shared/Convert.h"

#include "shared/Errors.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace varnolt {
namespace {

// Consumes a hexadecimal prefix at the front of `digits`; returns true when there was one.
bool takeHexPrefix(std::string_view& digits) {
    if (!digits.empty() && (digits[0] == '$' || digits[0] == 'x' || digits[0] == 'X')) {
        digits.remove_prefix(1);
        return true;
    }
    // A lone "0" does not match this two-character prefix and falls through to decimal parsing.
    if (digits.size() >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        digits.remove_prefix(2);
        return true;
    }
    return false;
}

bool parseHex(std::string_view digits, bool negative, int& value) {
    if (digits.empty()) return false;
    std::uint64_t magnitude = 0;
    for (char c : digits) {
        const int d = hexDigitValue(c);
        if (d < 0) return false;
        magnitude = magnitude * 16 + static_cast<unsigned>(d);
        // The check after each digit bounds the value to 32 bits. Leading zeros cost nothing,
        // while a ninth significant digit fails.
        if (magnitude > 0xFFFFFFFFull) return false;
    }
    auto bits = static_cast<std::uint32_t>(magnitude);
    // Negation wraps in unsigned arithmetic: "-$1" becomes 0xFFFFFFFF, which is -1 after the cast,
    // the same result as "$FFFFFFFF".
    if (negative) bits = 0u - bits;
    value = static_cast<int>(bits);
    return true;
}

bool parseDecimal(std::string_view digits, bool negative, int& value) {
    if (digits.empty()) return false;
    // A negative value may be one larger: "-2147483648" parses, but "2147483648" fails.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t magnitude = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit) return false;
    }
    value = static_cast<int>(negative ? -magnitude : magnitude);
    return true;
}

bool isFloatCharacter(char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
}

// Turns printf's exponent ("e+15", "e-07") into the system's form ("E15", "E-7").
std::string systemExponent(const std::string& printed) {
    const std::size_t e = printed.find('e');
    if (e == std::string::npos) return printed;
    std::string mantissa = printed.substr(0, e);
    std::string_view exponent(printed);
    exponent.remove_prefix(e + 1);
    std::string sign;
    if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
        if (exponent[0] == '-') sign = "-";
        exponent.remove_prefix(1);
    }
    while (exponent.size() > 1 && exponent[0] == '0') exponent.remove_prefix(1);
    return mantissa + "E" + sign + std::string(exponent);
}

} // namespace

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool TryStrToInt(std::string_view text, int& value) {
    std::string_view rest = text;
    while (!rest.empty() && rest[0] == ' ') rest.remove_prefix(1);
    bool negative = false;
    if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
        negative = rest[0] == '-';
        rest.remove_prefix(1);
    }
    if (takeHexPrefix(rest)) return parseHex(rest, negative, value);
    return parseDecimal(rest, negative, value);
}

int StrToInt(std::string_view text) {
    int value = 0;
    if (!TryStrToInt(text, value))
        throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
    return value;
}

int StrToIntDef(std::string_view text, int def) {
    int value = 0;
    return TryStrToInt(text, value) ? value : def;
}

bool TryStrToFloat(std::string_view text, double& value) {
    std::string_view rest = text;
    while (!rest.empty() && static_cast<unsigned char>(rest.front()) <= ' ') rest.remove_prefix(1);
    while (!rest.empty() && static_cast<unsigned char>(rest.back()) <= ' ') rest.remove_suffix(1);
    if (!rest.empty() && rest[0] == '+') rest.remove_prefix(1);
    // Only one '+' is stripped, so "++1" fails. std::from_chars itself does not accept a leading
    // '+'.
    if (rest.empty() || rest[0] == '+') return false;
    for (char c : rest)
        if (!isFloatCharacter(c)) return false;
    double parsed = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), parsed,
                                              std::chars_format::general);
    // Text that parses to an infinite value is refused.
    if (error != std::errc() || end != rest.data() + rest.size() || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

std::string FloatToStr(double value) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    char buffer[40];
    // %.15G drops trailing zeros and switches to an exponent for large or small values: 1e15
    // prints as "1E+15".
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    std::string printed(buffer);
    // The 'E' is lowered here so that systemExponent can find it with 'e'.
    for (char& c : printed)
        if (c == 'E') c = 'e';
    // Negative zero prints as "-0" and is shown as "0".
    if (printed == "-0") printed = "0";
    return systemExponent(printed);
}

} // namespace varnolt

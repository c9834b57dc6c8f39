/*
 * Builds one field's part of a SQL search and the exact test for its candidates. The constructor
 * chooses the condition from the value: IS NULL, equality for numbers, or one of several text
 * forms. Each parameter goes through next, which records a Binding and numbers it from
 * firstParameter_. bind later feeds the Bindings to the statement in that same order. accepts then
 * checks each candidate by comparing value texts, with Windows-1252 case folding for
 * case-insensitive texts.
 */
#include "tables/KeyCondition.h"

#include "shared/Convert.h"
#include "shared/Cp1252.h"
#include "tables/SqliteDb.h"

#include <algorithm>

namespace varnolt::tables {
namespace {

bool isAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Texts with no letter that changes case, such as "123", skip the case-insensitive path.
bool hasCaseVariants(const std::string& text) { return ansiUpperCase(text) != ansiLowerCase(text); }

std::string asciiPrefix(const std::string& text) {
    const auto end = std::find_if(text.begin(), text.end(),
                                  [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    return std::string(text.begin(), end);
}

std::string asciiLowerCase(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return text;
}

} // namespace

std::string valueText(const FieldValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
    if (const auto* real = std::get_if<double>(&value)) return FloatToStr(*real);
    // Any other alternative, NULL included, gives the empty text.
    return {};
}

KeyCondition::KeyCondition(const std::string& quotedColumn, FieldValue value, bool caseInsensitive,
                           std::size_t firstParameter)
    : value_(std::move(value)), caseInsensitive_(caseInsensitive), firstParameter_(firstParameter) {
    if (std::holds_alternative<std::monostate>(value_))
        sql_ = quotedColumn + " IS NULL";
    else if (const auto* text = std::get_if<std::string>(&value_))
        textCondition(quotedColumn, *text);
    else
        sql_ = quotedColumn + " = " + next(value_, false);
}

std::string KeyCondition::next(FieldValue value, bool raw) {
    bindings_.push_back({std::move(value), raw});
    // Numbers follow the order of the calls: with firstParameter_ 3, the second binding is
    // parameter 4.
    return parameter(firstParameter_ + bindings_.size() - 1);
}

void KeyCondition::textCondition(const std::string& column, const std::string& text) {
    if (caseInsensitive_ && hasCaseVariants(text)) return caseInsensitiveCondition(column, text);
    // Exact: the text as this layer stores it (UTF-8) or as raw Windows-1252 bytes.
    if (isAscii(text)) {
        sql_ = column + " = " + next(text, false);
        return;
    }
    // The converted parameter is taken in its own statement so that it gets the lower number. The
    // order of the operands of + is unspecified.
    const std::string converted = next(text, false);
    sql_ = column + " IN (" + converted + ", " + next(text, true) + ")";
}

// Candidates through the ASCII-folding NOCASE order (served by a NOCASE index), then the
// Windows-1252 comparison. Windows-1252 case pairs never mix ASCII with other letters, so an ASCII
// text matches ASCII texts only, and any other text matches texts that share its ASCII prefix and
// go on with a byte of 0x80 or above.
void KeyCondition::caseInsensitiveCondition(const std::string& column, const std::string& text) {
    if (isAscii(text)) {
        sql_ = column + " = " + next(text, false) + " COLLATE NOCASE";
        return;
    }
    const std::string prefix = asciiPrefix(text);
    if (prefix.empty()) {
        // With no ASCII prefix, any text whose first byte is 0x80 or above is a candidate.
        sql_ = column + " >= " + next(std::string("\x80"), true) + " COLLATE NOCASE";
        return;
    }
    std::string upper = asciiLowerCase(prefix);
    // The upper bound is the lower-cased prefix with its last byte raised: "Ab" gives "ac".
    // Together with "Ab\x80" that makes the range ["Ab\x80", "ac") under NOCASE.
    upper.back() = static_cast<char>(upper.back() + 1);
    // This bound is stored before the next call, so it takes the lower parameter number.
    const std::string from = next(prefix + "\x80", true);
    sql_ = column + " >= " + from + " COLLATE NOCASE AND " + column + " < " + next(upper, true) + " COLLATE NOCASE";
}

void KeyCondition::bind(SqliteStatement& statement) const {
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        const int position = static_cast<int>(firstParameter_ + i);
        if (bindings_[i].raw)
            statement.bindRawText(position, std::get<std::string>(bindings_[i].value));
        else
            statement.bind(position, bindings_[i].value);
    }
}

bool KeyCondition::accepts(const FieldValue& stored) const {
    // A NULL key matches only NULL values, and a NULL value matches no other key.
    if (std::holds_alternative<std::monostate>(value_)) return std::holds_alternative<std::monostate>(stored);
    if (std::holds_alternative<std::monostate>(stored)) return false;
    const std::string wanted = valueText(value_);
    if (caseInsensitive_ && std::holds_alternative<std::string>(value_)) return sameText(valueText(stored), wanted);
    // The comparison is by text, so the key 5 matches a stored "5".
    return valueText(stored) == wanted;
}

} // namespace varnolt::tables

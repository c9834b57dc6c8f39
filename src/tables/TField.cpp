/*
 * Holds one field's value in a TTable's record buffer and converts it between text and whole
 * numbers. Setters go through SetValue, which has the owning table confirm it is editing and marks
 * the field modified; the table fills the buffer through loadValue, which clears that mark, so
 * after a load only values set afterwards are written on post.
 */
#include "tables/TField.h"

#include "shared/Convert.h"
#include "shared/Errors.h"
#include "tables/TTable.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace varnolt::tables {
namespace {

std::int64_t textToInteger(const std::string& text) {
    // Leading blanks, an optional sign, decimal digits; nothing after them.
    std::size_t start = 0;
    while (start < text.size() && text[start] == ' ') ++start;
    if (start < text.size() && text[start] == '+') ++start;
    std::int64_t value = 0;
    const char* first = text.data() + start;
    const char* last = text.data() + text.size();
    // Example: "  +42" gives 42 and "-7" gives -7 through from_chars, while "", "42 " and "4x"
    // throw.
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc{} || end != last || first == last)
        throw EConvertError("'" + text + "' is not a valid integer value");
    return value;
}

std::int64_t floatToInteger(double value) {
    // Under the default rounding mode ties go to even, so 2.5 gives 2; the 9.2e18 bound keeps the
    // result inside the int64 range so the cast stays defined.
    const double rounded = std::nearbyint(value);
    if (!std::isfinite(rounded) || rounded < -9.2e18 || rounded > 9.2e18)
        throw EConvertError("'" + FloatToStr(value) + "' is not a valid integer value");
    return static_cast<std::int64_t>(rounded);
}

} // namespace

TField::TField(TTable& owner, int index, std::string fieldName)
    : owner_(owner), index_(index), fieldName_(std::move(fieldName)) {}

bool TField::IsNull() const { return std::holds_alternative<std::monostate>(value_); }

std::string TField::AsString() const {
    if (const auto* text = std::get_if<std::string>(&value_)) return *text;
    if (const auto* number = std::get_if<std::int64_t>(&value_)) return std::to_string(*number);
    if (const auto* real = std::get_if<double>(&value_)) return FloatToStr(*real);
    return {};
}

std::int64_t TField::AsLargeInt() const {
    if (const auto* number = std::get_if<std::int64_t>(&value_)) return *number;
    if (const auto* text = std::get_if<std::string>(&value_)) return textToInteger(*text);
    if (const auto* real = std::get_if<double>(&value_)) return floatToInteger(*real);
    return 0;
}

int TField::AsInteger() const {
    const std::int64_t value = AsLargeInt();
    // Example: a stored 3000000000 lies outside int and throws instead of wrapping.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw EConvertError("'" + std::to_string(value) + "' is not a valid integer value");
    return static_cast<int>(value);
}

void TField::SetAsString(const std::string& text) { SetValue(text); }

void TField::SetAsInteger(std::int64_t number) { SetValue(number); }

void TField::Clear() { SetValue(std::monostate{}); }

void TField::SetValue(FieldValue value) {
    // The check comes first, so a refused set leaves both the value and the modified mark
    // unchanged.
    owner_.checkEditing();
    value_ = std::move(value);
    modified_ = true;
}

void TField::loadValue(FieldValue value) {
    value_ = std::move(value);
    modified_ = false;
}

} // namespace varnolt::tables

#pragma once
// One field of the current record of a TTable: its name, its position and its value in the record
// buffer. Texts are Windows-1252; numbers convert to and from text as the data-access components do.
#include <cstdint>
#include <string>
#include <variant>

namespace varnolt::tables {

// A stored value: null, a whole number, a floating-point number or a Windows-1252 text.
using FieldValue = std::variant<std::monostate, std::int64_t, double, std::string>;

class TTable;

class TField {
public:
    TField(TTable& owner, int index, std::string fieldName);

    const std::string& FieldName() const { return fieldName_; }
    int Index() const { return index_; }

    bool IsNull() const;
    const FieldValue& Value() const { return value_; }
    // Text form: null is "", numbers in decimal.
    std::string AsString() const;
    // Whole-number form: null is 0; a text that is not a whole number raises EConvertError.
    int AsInteger() const;
    std::int64_t AsLargeInt() const;

    // Setters need the table in edit or insert state (EDatabaseError otherwise).
    void SetAsString(const std::string& text);
    void SetAsInteger(std::int64_t number);
    void SetValue(FieldValue value);
    void Clear();

    bool Modified() const { return modified_; }

    // Record-buffer upkeep, for the owning table only.
    void loadValue(FieldValue value);

private:
    TTable& owner_;
    int index_;
    std::string fieldName_;
    FieldValue value_;
    bool modified_ = false;
};

} // namespace varnolt::tables

#pragma once
// One field's part of a search (TTable::Locate): the SQL condition that picks the candidate rows
// through the field's index, and the exact test that a candidate's stored value then passes.
// Internal to the table layer.
#include "tables/TField.h"

#include <string>
#include <vector>

namespace varnolt::tables {

class SqliteStatement;

// A value as text, the way searches compare stored values ("" for NULL).
std::string valueText(const FieldValue& value);

class KeyCondition {
public:
    // The condition on the column `quotedColumn` for `value`, its parameters numbered from
    // `firstParameter`; letter case ignored by Windows-1252 rules when `caseInsensitive` (texts).
    KeyCondition(const std::string& quotedColumn, FieldValue value, bool caseInsensitive, std::size_t firstParameter);

    const std::string& sql() const { return sql_; }
    std::size_t parameterCount() const { return bindings_.size(); }
    void bind(SqliteStatement& statement) const;
    bool accepts(const FieldValue& stored) const;

private:
    struct Binding {
        FieldValue value;
        bool raw = false; // bytes bound as they are (search bounds), not converted to UTF-8
    };
    std::string next(FieldValue value, bool raw);
    void textCondition(const std::string& column, const std::string& text);
    void caseInsensitiveCondition(const std::string& column, const std::string& text);

    FieldValue value_;
    bool caseInsensitive_;
    std::size_t firstParameter_;
    std::string sql_;
    std::vector<Binding> bindings_;
};

} // namespace varnolt::tables

#pragma once
// A JSON text written straight into a string, for the one piece of the report that is written once
// per machine (tens of thousands of times): building a document object for each machine first
// cost more than reading the inventory file itself. Every "<" in a string is written as \u003c,
// so that the text can also stand inside a <script> element of the page.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnolt::report {

class JsonText {
public:
    JsonText& BeginObject();
    JsonText& EndObject();
    JsonText& BeginArray();
    JsonText& EndArray();
    // The member name of the next value (inside an object).
    JsonText& Key(std::string_view name);
    JsonText& Utf8(std::string_view text);
    // Windows-1252 text, converted to UTF-8 as it is written.
    JsonText& Ansi(std::string_view text);
    JsonText& AnsiList(const std::vector<std::string>& lines);
    JsonText& Number(std::int64_t value);
    JsonText& Number(const std::optional<std::int64_t>& value); // null when absent
    JsonText& Null();

    const std::string& Text() const { return text_; }

private:
    void beforeValue();
    void quoted(std::string_view text, bool ansi);

    std::string text_;
    std::vector<bool> first_; // per open object or array: no member written yet
    bool afterKey_ = false;
};

} // namespace varnolt::report

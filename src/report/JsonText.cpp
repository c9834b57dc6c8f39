#include "report/JsonText.h"

#include "shared/Cp1252.h"

namespace varnolt::report {

// After a Key the value follows the colon directly. Inside a container every member but the first
// gets a comma. At top level, with no container open, nothing is added.
void JsonText::beforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!first_.empty()) {
        if (!first_.back()) text_ += ',';
        first_.back() = false;
    }
}

JsonText& JsonText::BeginObject() {
    beforeValue();
    text_ += '{';
    first_.push_back(true);
    return *this;
}

// Adds no comma and pops the flag pushed by BeginObject, so it must pair with that call.
JsonText& JsonText::EndObject() {
    text_ += '}';
    first_.pop_back();
    return *this;
}

JsonText& JsonText::BeginArray() {
    beforeValue();
    text_ += '[';
    first_.push_back(true);
    return *this;
}

JsonText& JsonText::EndArray() {
    text_ += ']';
    first_.pop_back();
    return *this;
}

JsonText& JsonText::Key(std::string_view name) {
    beforeValue();
    quoted(name, false);
    text_ += ':';
    afterKey_ = true;
    return *this;
}

void JsonText::quoted(std::string_view text, bool ansi) {
    static const char* const kHex = "0123456789abcdef";
    text_ += '"';
    std::size_t plain = 0; // start of the run of bytes that are written as they are
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool escaped = byte == '"' || byte == '\\' || byte < 0x20 || byte == '<';
        // With ansi false, bytes of 0x80 and above are copied unchanged, as UTF-8 already.
        const bool converted = byte >= 0x80 && ansi;
        if (!escaped && !converted) continue;
        // Flushes the run of plain bytes before the byte that needs work, so plain text is
        // appended in whole runs rather than byte by byte.
        text_.append(text.data() + plain, i - plain);
        plain = i + 1;
        if (converted) {
            text_ += ansiToUtf8(text.substr(i, 1));
        } else if (byte == '"' || byte == '\\') {
            text_ += '\\';
            text_ += text[i];
        } else {
            const char code[] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xF]};
            text_.append(code, sizeof code);
        }
    }
    text_.append(text.data() + plain, text.size() - plain);
    text_ += '"';
}

JsonText& JsonText::Utf8(std::string_view text) {
    beforeValue();
    quoted(text, false);
    return *this;
}

JsonText& JsonText::Ansi(std::string_view text) {
    beforeValue();
    quoted(text, true);
    return *this;
}

JsonText& JsonText::AnsiList(const std::vector<std::string>& lines) {
    BeginArray();
    for (const std::string& line : lines) Ansi(line);
    return EndArray();
}

JsonText& JsonText::Number(std::int64_t value) {
    beforeValue();
    text_ += std::to_string(value);
    return *this;
}

JsonText& JsonText::Number(const std::optional<std::int64_t>& value) {
    return value ? Number(*value) : Null();
}

JsonText& JsonText::Null() {
    beforeValue();
    text_ += "null";
    return *this;
}

} // namespace varnolt::report

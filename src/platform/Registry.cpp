/*
 * Encodes and decodes registry values as raw bytes held in a std::string. String kinds carry their
 * terminating NUL, a multi-string ends with one extra NUL, and a DWORD is four little-endian
 * bytes.
 */
#include "platform/Registry.h"

#include <string>

namespace varnolt::platform {

std::string RegValue::text() const {
    // A four-byte DWord reads as decimal text; for example, the bytes 2C 01 00 00 give "300".
    if (type == RegType::DWord && data.size() == 4) return std::to_string(dword());
    const std::size_t nul = data.find('\0');
    return nul == std::string::npos ? data : data.substr(0, nul);
}

std::uint32_t RegValue::dword() const {
    if (data.size() != 4) return 0;
    std::uint32_t v = 0;
    // Builds the value from the last byte down, so data[0] ends up as the lowest byte.
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(data[static_cast<std::size_t>(i)]);
    return v;
}

RegValue regSz(std::string_view text) { return {RegType::String, std::string(text) + '\0'}; }

RegValue regExpandSz(std::string_view text) { return {RegType::ExpandString, std::string(text) + '\0'}; }

RegValue regMultiSz(const std::vector<std::string>& texts) {
    std::string data;
    for (const auto& text : texts) data += text + '\0';
    // Each text ends with its own NUL, and then one more closes the list.
    return {RegType::MultiString, data + '\0'};
}

RegValue regDword(std::uint32_t value) {
    std::string data(4, '\0');
    for (std::size_t i = 0; i < 4; ++i) data[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return {RegType::DWord, data};
}

RegValue regBinary(std::string bytes, RegType type) { return {type, std::move(bytes)}; }

std::string RegistryKey::ReadString(const std::string& name) const {
    const auto value = ReadValue(name);
    return value ? value->text() : std::string();
}

} // namespace varnolt::platform

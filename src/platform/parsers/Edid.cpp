#include "platform/parsers/Edid.h"

namespace varnolt::platform {

namespace {

constexpr std::size_t kBaseBlockSize = 128;
constexpr std::size_t kFirstDescriptor = 54;
constexpr std::size_t kDescriptorSize = 18;
constexpr unsigned char kMonitorName = 0xFC;
constexpr unsigned char kSerialText = 0xFF;

unsigned char byteAt(std::string_view bytes, std::size_t offset) { return static_cast<unsigned char>(bytes[offset]); }

bool hasHeader(std::string_view bytes) {
    static constexpr unsigned char header[8] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    for (std::size_t i = 0; i < 8; ++i)
        if (byteAt(bytes, i) != header[i]) return false;
    return true;
}

// Three 5-bit letters, 'A' = 1, big-endian in bytes 8 and 9.
std::string makerId(std::string_view bytes) {
    const unsigned word = (unsigned(byteAt(bytes, 8)) << 8) | byteAt(bytes, 9);
    std::string id;
    for (int shift : {10, 5, 0}) {
        const unsigned letter = (word >> shift) & 0x1F;
        if (letter < 1 || letter > 26) return {};
        id += char('A' + letter - 1);
    }
    return id;
}

// The 13 text bytes of a display descriptor: up to the line feed, printable ASCII only, trimmed.
std::string descriptorText(std::string_view descriptor) {
    std::string text;
    for (std::size_t i = 5; i < kDescriptorSize; ++i) {
        const unsigned char c = byteAt(descriptor, i);
        if (c == 0x0A || c == 0x00) break;
        if (c >= 0x20 && c < 0x7F) text += char(c);
    }
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

std::optional<EdidIdentity> ParseEdid(std::string_view bytes) {
    if (bytes.size() < kBaseBlockSize || !hasHeader(bytes)) return std::nullopt;
    EdidIdentity identity;
    identity.MakerId = makerId(bytes);
    identity.ProductCode = static_cast<std::uint16_t>(byteAt(bytes, 10) | (byteAt(bytes, 11) << 8));
    for (std::size_t offset = kFirstDescriptor; offset + kDescriptorSize <= kBaseBlockSize; offset += kDescriptorSize) {
        const std::string_view descriptor = bytes.substr(offset, kDescriptorSize);
        // Display descriptors start with a zero pixel clock; detailed timings do not.
        if (byteAt(descriptor, 0) != 0 || byteAt(descriptor, 1) != 0) continue;
        const unsigned char tag = byteAt(descriptor, 3);
        if (tag == kMonitorName && identity.MonitorName.empty()) identity.MonitorName = descriptorText(descriptor);
        else if (tag == kSerialText && identity.SerialText.empty()) identity.SerialText = descriptorText(descriptor);
    }
    return identity;
}

} // namespace varnolt::platform

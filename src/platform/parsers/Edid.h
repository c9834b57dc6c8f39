#pragma once
// The identity of a monitor from its EDID block (the 128-byte base block that monitors publish,
// /sys/class/drm/<connector>/edid on Linux): maker's PNP id, product code, and the texts of the
// display descriptors (monitor name 0xFC, serial text 0xFF).
//
// Only the base block is read; nothing outside the bytes given is touched. Bytes that do not start
// with the EDID header give nullopt. Descriptor texts end at their line feed, keep only printable
// ASCII characters and are trimmed.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace varnolt::platform {

struct EdidIdentity {
    std::string MakerId;         // three letters ("DEL"), empty when the field is not letters
    std::uint16_t ProductCode = 0;
    std::string MonitorName;     // display descriptor 0xFC; empty when absent
    std::string SerialText;      // display descriptor 0xFF; empty when absent
};

std::optional<EdidIdentity> ParseEdid(std::string_view bytes);

} // namespace varnolt::platform

#pragma once
// Names of the memory types of the pack's memory-device records (`TSMBIOS_MemoryDevice::Device`).
// Indices 0 to 21 are the pack's 22 names ("Other" ... "FBD2"); the indices after them name the
// memory types that later SMBIOS versions added (22 "DDR4" ... 32 "HBM3"), so a modern machine's
// modules are not all "Unknown".
#include <cstdint>
#include <string_view>

namespace varnolt::platform {

inline constexpr std::uint8_t kPackMemoryTypeNameCount = 22;
inline constexpr std::uint8_t kMemoryTypeUnknown = 1;

// The name of a memory type index; empty for an index beyond every known name.
std::string_view memoryDeviceTypeName(std::uint8_t index);

} // namespace varnolt::platform

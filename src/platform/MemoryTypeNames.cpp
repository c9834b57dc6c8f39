#include "platform/MemoryTypeNames.h"

#include <array>

namespace varnolt::platform {
namespace {

constexpr std::array<std::string_view, 33> kNames{
    // The pack's 22 names.
    "Other", "Unknown", "DRAM", "EDRAM", "VRAM", "SRAM", "RAM", "ROM", "FLASH", "EEPROM", "FEPROM",
    "EPROM", "CDRAM", "3DRAM", "SDRAM", "SGRAM", "RDRAM", "DDR", "DDR2", "DDR2FBDIMM", "DDR3", "FBD2",
    // Later memory types, in the order of their SMBIOS codes 0x1A to 0x24.
    "DDR4", "LPDDR", "LPDDR2", "LPDDR3", "LPDDR4", "Logical non-volatile device", "HBM", "HBM2",
    "DDR5", "LPDDR5", "HBM3"};

} // namespace

std::string_view memoryDeviceTypeName(std::uint8_t index) {
    return index < kNames.size() ? kNames[index] : std::string_view();
}

} // namespace varnolt::platform

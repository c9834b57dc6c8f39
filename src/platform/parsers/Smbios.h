#pragma once
// The SMBIOS structure table, as firmware publishes it: /sys/firmware/dmi/tables/DMI on Linux, the
// data of the 'RSMB' firmware table (after its 8-byte header) on Windows.
//
// Read here: BIOS (type 0: vendor, version, release date), system (type 1: manufacturer, product,
// version, serial), baseboard (type 2: manufacturer, product, version, serial), memory modules
// (type 6) and memory devices (type 17). The first structure of types 0, 1 and 2 counts; every
// memory module and device is listed, empty slots included.
//
// The reader trusts nothing in the table: every structure's formatted length, string set and
// string index is checked against the bytes given; a structure that does not fit ends the walk,
// strings without their terminator end at the table's end, an index beyond the string set gives an
// empty text, and the walk always moves forward and stops at the end-of-table structure (type 127).
// Strings are taken as Windows-1252 text (UTF-8 ones are converted).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/SystemInfo.h"

namespace varnolt::platform {

// What one walk found.
struct SmbiosWalk {
    std::size_t structures = 0; // structures read
    bool complete = false;      // ended at the end-of-table structure or at the table's exact end
};

// Fills machine.SMBIOS anew (every member is replaced) and machine.BIOS.Date when the table has a
// BIOS structure. machine.User and machine.BIOS.NameString are left alone.
SmbiosWalk ParseSmbiosTable(std::string_view table, SystemInfoData::MachineData& machine);

// The same from the data of the 'RSMB' firmware table: a header of 8 bytes (calling method, major
// and minor version, DMI revision, 32-bit table length) and the structure table. A length beyond the
// data given is cut to it; data shorter than the header gives an empty walk (machine.SMBIOS cleared).
SmbiosWalk ParseRawSmbiosFirmwareTable(std::string_view rsmb, SystemInfoData::MachineData& machine);

// The index of an SMBIOS memory type code (type 17, offset 0x12) among the memory type names of
// platform/MemoryTypeNames.h: codes 0x01 to 0x14 are the names "Other" to "DDR2FBDIMM", 0x18 "DDR3",
// 0x19 "FBD2", 0x1A to 0x24 the later types "DDR4" to "HBM3"; 0, the reserved 0x15 to 0x17 and any
// unknown code give "Unknown".
std::uint8_t memoryTypeIndexOfSmbiosCode(std::uint8_t code);

// The size in MB of a memory module's installed-size byte (type 6, offset 0x09): 2 to the power of
// bits 0 to 6; 0 when the size cannot be determined (0x7D), the module is not enabled (0x7E) or not
// installed (0x7F). Bit 7 only tells a double-bank connection.
std::uint32_t memoryModuleSizeMB(std::uint8_t installedSize);

} // namespace varnolt::platform

/*
 * Walks an SMBIOS structure table from its first byte, cutting each structure into its formatted
 * area and its string set and wrapping both in a Structure whose readers give 0 or an empty text
 * for anything beyond the bytes present. readStructure passes each structure by type to a reader
 * that fills machine.SMBIOS or machine.BIOS.Date. A Found record keeps only the first BIOS, system
 * and baseboard structures, while every memory structure is appended. ParseRawSmbiosFirmwareTable
 * strips and trims the 8-byte firmware-table header, then runs the same walk.
 */
#include "platform/parsers/Smbios.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/MemoryTypeNames.h"
#include "shared/Cp1252.h"

namespace varnolt::platform {
namespace {

constexpr std::uint8_t kTypeBios = 0;
constexpr std::uint8_t kTypeSystem = 1;
constexpr std::uint8_t kTypeBaseboard = 2;
constexpr std::uint8_t kTypeMemoryModule = 6;
constexpr std::uint8_t kTypeMemoryDevice = 17;
constexpr std::uint8_t kTypeEndOfTable = 127;
constexpr std::size_t kHeaderLength = 4;
constexpr std::size_t kFirmwareTableHeaderLength = 8;

// One structure: its formatted area and its string set, both inside the table.
class Structure {
public:
    // Both views point into the caller's table, so a Structure must not outlive it; the formatted
    // view starts at the type byte, so field offsets count from the structure's start, header
    // included.
    Structure(std::string_view formatted, std::string_view strings) : formatted_(formatted), strings_(strings) {}

    std::uint8_t type() const { return byteAt(0); }
    // True only when every byte from offset to offset+width-1 lies in the formatted area; for a
    // 0x1B-byte structure, has(0x1C, 4) is false.
    bool has(std::size_t offset, std::size_t width) const { return offset + width <= formatted_.size(); }

    // Fields beyond the formatted length read as 0 (an older SMBIOS version without them).
    std::uint8_t byteAt(std::size_t offset) const {
        return has(offset, 1) ? static_cast<std::uint8_t>(formatted_[offset]) : 0;
    }
    std::uint16_t wordAt(std::size_t offset) const {
        // Little-endian: bytes 0x00 0x08 at offset 0x0C read as 0x0800.
        return has(offset, 2) ? static_cast<std::uint16_t>(byteAt(offset) | (byteAt(offset + 1) << 8)) : 0;
    }
    std::uint32_t dwordAt(std::size_t offset) const {
        if (!has(offset, 4)) return 0;
        return static_cast<std::uint32_t>(wordAt(offset)) | (static_cast<std::uint32_t>(wordAt(offset + 2)) << 16);
    }

    // The string that the byte at `offset` names (1 is the first); empty for 0, for an index beyond
    // the string set, or when the field is not there.
    std::string stringAt(std::size_t offset) const {
        const std::uint8_t index = byteAt(offset);
        if (index == 0) return {};
        std::size_t start = 0;
        // Walks the NUL-separated strings, counting from 1; with the strings "Acme\0X1", index 2
        // yields "X1". The walk stops once start passes the set's end, so an index above the
        // count, or an empty set, falls through to the empty result.
        for (std::size_t n = 1; start < strings_.size(); ++n) {
            std::size_t end = strings_.find('\0', start);
            if (end == std::string_view::npos) end = strings_.size();
            if (n == index) return utf8ToAnsi(strings_.substr(start, end - start));
            start = end + 1;
        }
        return {};
    }

private:
    std::string_view formatted_;
    std::string_view strings_;
};

// Each flag is set once a structure of that type has been seen, so a second BIOS, system or
// baseboard structure never overwrites the first.
struct Found {
    bool bios = false, system = false, baseboard = false;
};

void readBios(const Structure& s, SystemInfoData::MachineData& machine) {
    machine.SMBIOS.BIOSVendor = s.stringAt(0x04);
    machine.SMBIOS.BIOSVersion = s.stringAt(0x05);
    machine.BIOS.Date = s.stringAt(0x08);
}

void readSystem(const Structure& s, SystemInfoData::MachineData::SmbiosData& smbios) {
    smbios.SystemManufacturer = s.stringAt(0x04);
    smbios.SystemModel = s.stringAt(0x05);
    smbios.SystemVersion = s.stringAt(0x06);
    smbios.SystemSerial = s.stringAt(0x07);
}

void readBaseboard(const Structure& s, SystemInfoData::MachineData::SmbiosData& smbios) {
    smbios.MainBoardManufacturer = s.stringAt(0x04);
    smbios.MainBoardModel = s.stringAt(0x05);
    smbios.MainBoardVersion = s.stringAt(0x06);
    smbios.MainBoardSerial = s.stringAt(0x07);
}

TSMBIOS_MemoryModule readMemoryModule(const Structure& s) {
    TSMBIOS_MemoryModule module;
    module.Speed = s.byteAt(0x06);
    module.Types = static_cast<std::uint16_t>(s.wordAt(0x07) & 0x07FF); // bits 0 to 10
    module.Size = memoryModuleSizeMB(s.byteAt(0x09));
    return module;
}

// Size in MB: 0 for an empty slot or an unknown size; the extended size when the size word says
// 0x7FFF; kilobytes when bit 15 is set.
std::uint32_t memoryDeviceSizeMB(const Structure& s) {
    const std::uint16_t size = s.wordAt(0x0C);
    if (size == 0 || size == 0xFFFF) return 0;
    // Only when the extended-size field is present; its top bit is masked off, so 0x00008000 there
    // gives 32768 MB. A short structure falls through: 0x7FFF fails the kilobyte test and returns
    // 32767.
    if (size == 0x7FFF && s.has(0x1C, 4)) return s.dwordAt(0x1C) & 0x7FFFFFFF;
    // Rounds down: 0x8200 is 512 KB and gives 0 MB, 0x8400 gives 1 MB.
    if (size & 0x8000) return (size & 0x7FFFu) / 1024;
    return size;
}

// Speed in MT/s; 0xFFFF refers to the extended speed of later versions.
std::uint32_t memoryDeviceSpeed(const Structure& s) {
    const std::uint16_t speed = s.wordAt(0x15);
    if (speed != 0xFFFF) return speed;
    // A structure too short for the field at 0x54 yields 0 rather than 0xFFFF.
    return s.has(0x54, 4) ? s.dwordAt(0x54) & 0x7FFFFFFF : 0;
}

TSMBIOS_MemoryDevice readMemoryDevice(const Structure& s) {
    TSMBIOS_MemoryDevice device;
    device.Size = memoryDeviceSizeMB(s);
    device.Speed = memoryDeviceSpeed(s);
    // A structure too short to hold the type byte counts as an unknown type.
    device.Device = s.has(0x12, 1) ? memoryTypeIndexOfSmbiosCode(s.byteAt(0x12)) : kMemoryTypeUnknown;
    return device;
}

void readStructure(const Structure& s, SystemInfoData::MachineData& machine, Found& found) {
    switch (s.type()) {
    case kTypeBios:
        if (!found.bios) readBios(s, machine);
        found.bios = true;
        break;
    case kTypeSystem:
        if (!found.system) readSystem(s, machine.SMBIOS);
        found.system = true;
        break;
    case kTypeBaseboard:
        if (!found.baseboard) readBaseboard(s, machine.SMBIOS);
        found.baseboard = true;
        break;
    case kTypeMemoryModule: machine.SMBIOS.MemoryModules.push_back(readMemoryModule(s)); break;
    case kTypeMemoryDevice: machine.SMBIOS.MemoryDevices.push_back(readMemoryDevice(s)); break;
    default: break;
    }
}

} // namespace

std::uint8_t memoryTypeIndexOfSmbiosCode(std::uint8_t code) {
    // Code 0x01 maps to index 0 and 0x14 to 19.
    if (code >= 0x01 && code <= 0x14) return static_cast<std::uint8_t>(code - 1); // "Other" .. "DDR2FBDIMM"
    // Subtracting 4 skips the three reserved codes, so 0x18 maps to index 20, right after 0x14's
    // 19, and 0x24 to 32.
    if (code >= 0x18 && code <= 0x24) return static_cast<std::uint8_t>(code - 4); // "DDR3" .. "HBM3"
    return kMemoryTypeUnknown;
}

std::uint32_t memoryModuleSizeMB(std::uint8_t installedSize) {
    const unsigned exponent = installedSize & 0x7F;
    // Bit 7 is masked off first, so 0x8A gives exponent 10 and 1024 MB; the 31 limit keeps the
    // shift inside 32 bits.
    if (exponent >= 0x7D || exponent > 31) return 0;
    return std::uint32_t{1} << exponent;
}

SmbiosWalk ParseSmbiosTable(std::string_view table, SystemInfoData::MachineData& machine) {
    // Reset first so that types missing from this table leave no values from an earlier walk.
    machine.SMBIOS = {};
    SmbiosWalk walk;
    Found found;
    std::size_t offset = 0;
    while (offset + kHeaderLength <= table.size()) {
        // Byte 0 is the type and byte 1 the formatted length, which includes the 4-byte header.
        const std::size_t length = static_cast<std::uint8_t>(table[offset + 1]);
        // A length under the header size, or one reaching past the table, stops the walk with
        // complete still false and the structures counted so far.
        if (length < kHeaderLength || length > table.size() - offset) return walk;
        const std::size_t stringsStart = offset + length;
        // The string set ends with two NULs; without them it runs to the table's end, which then
        // also ends the walk.
        const std::size_t terminator = table.find(std::string_view("\0\0", 2), stringsStart);
        const std::size_t stringsEnd = terminator == std::string_view::npos ? table.size() : terminator;
        const Structure structure(table.substr(offset, length), table.substr(stringsStart, stringsEnd - stringsStart));
        ++walk.structures;
        // The end-of-table structure is counted but not read; any bytes after it are ignored.
        if (structure.type() == kTypeEndOfTable) {
            walk.complete = true;
            return walk;
        }
        readStructure(structure, machine, found);
        if (terminator == std::string_view::npos) return walk;
        // Since terminator >= stringsStart >= offset + 4, each step advances by at least six
        // bytes, so the loop always ends.
        offset = terminator + 2;
    }
    // Reached when fewer than four bytes remain; 1 to 3 leftover bytes leave complete false.
    walk.complete = offset == table.size();
    return walk;
}

SmbiosWalk ParseRawSmbiosFirmwareTable(std::string_view rsmb, SystemInfoData::MachineData& machine) {
    if (rsmb.size() < kFirmwareTableHeaderLength) {
        machine.SMBIOS = {};
        return {};
    }
    const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<std::uint8_t>(rsmb[i])); };
    // The length is a little-endian 32-bit word in bytes 4 to 7.
    const std::uint32_t length = byte(4) | (byte(5) << 8) | (byte(6) << 16) | (byte(7) << 24);
    const std::string_view data = rsmb.substr(kFirmwareTableHeaderLength);
    // A header claiming 0x1000 bytes with only 0x800 following walks 0x800 bytes; a smaller length
    // hides the trailing data from the walk.
    return ParseSmbiosTable(data.substr(0, std::min<std::size_t>(length, data.size())), machine);
}

} // namespace varnolt::platform

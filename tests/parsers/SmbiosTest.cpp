// The SMBIOS structure table parser on hand-built tables, well-formed and malformed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/MemoryTypeNames.h"
#include "platform/parsers/Smbios.h"

namespace varnolt::platform {
namespace {

// Builds one structure: type, formatted area after the 4-byte header, string set.
std::string structure(std::uint8_t type, const std::string& fields, const std::vector<std::string>& strings = {}) {
    std::string s;
    s += static_cast<char>(type);
    // The length byte covers the 4-byte header plus the formatted area and stops before the
    // strings, so a type 1 with 4 field bytes gets 8.
    s += static_cast<char>(4 + fields.size());
    s += std::string("\x00\x01", 2); // handle
    s += fields;
    for (const std::string& text : strings) s += text + '\0';
    // An empty string set still needs its own zero, so that the structure ends in two zero bytes.
    if (strings.empty()) s += '\0';
    s += '\0';
    return s;
}

// Each int keeps only its low 8 bits, which lets negative or large literals become raw bytes.
std::string bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += static_cast<char>(v);
    return s;
}

// Little-endian: word(0xE800) gives 00 E8, and dword writes the low word and then the high word.
std::string word(unsigned v) { return bytes({int(v & 0xFF), int((v >> 8) & 0xFF)}); }
std::string dword(unsigned v) { return word(v & 0xFFFF) + word(v >> 16); }

// Type 17 from offset 4: handles, widths, size, form factor, set, locators, type, detail, speed ...
std::string memoryDevice(unsigned size, unsigned type, unsigned speed, unsigned extendedSize = 0) {
    // Field order after the header: handle, error handle, total width and data width of 64, size,
    // then form factor, set, locator indexes 1 and 2, and the type code. Then come detail 0x80,
    // speed, string indexes and attributes, the extended size dword, and speed a second time.
    std::string f = word(0x1000) + word(0xFFFE) + word(64) + word(64) + word(size) + bytes({0x09, 0, 1, 2, int(type)}) +
                    word(0x80) + word(speed) + bytes({3, 4, 5, 6, 0}) + dword(extendedSize) + word(speed);
    return structure(17, f, {"DIMM 0", "BANK 0", "Samsung", "1234", "M378"});
}

// A type 127 structure ends the walk; it is itself counted, and nothing after it is read.
const std::string kEnd = structure(127, "");

std::string sampleTable() {
    // Type 0 names vendor, version and date by string indexes 1, 2 and 3. Each type 6 gives a
    // socket string, bank byte, speed, a types word and then installed/enabled size bytes: 0x88
    // and 0x7F.
    return structure(0, bytes({1, 2}) + word(0xE800) + bytes({3, 0x0F}), {"American Megatrends Inc.", "1.2.3", "06/15/2004"}) +
           structure(1, bytes({1, 2, 3, 4}), {"Dell Inc.", "OptiPlex 7010", "01", "ABC1234"}) +
           structure(2, bytes({1, 2, 0, 3}), {"Dell Inc.", "0MN1TX", "/ABC1234/CN7016"}) +
           structure(1, bytes({1, 2, 3, 4}), {"Second", "System", "x", "y"}) + // only the first counts
           structure(6, bytes({1, 0x01, 60}) + word(0x0500) + bytes({0x88, 0x88, 0}), {"BANK_0"}) +
           structure(6, bytes({1, 0x23, 70}) + word(0x0010) + bytes({0x7F, 0x7F, 0}), {"BANK_1"}) +
           memoryDevice(4096, 0x18, 1600) + kEnd + structure(1, bytes({1, 0, 0, 0}), {"after the end"});
}

TEST(Smbios, ReadsBiosSystemBaseboardAndMemory) {
    SystemInfoData::MachineData machine;
    machine.User = "jdoe";
    machine.BIOS.NameString = "kept";
    // The parse writes the SMBIOS block and BIOS.Date. User and BIOS.NameString, set beforehand,
    // must be left alone.
    const SmbiosWalk walk = ParseSmbiosTable(sampleTable(), machine);
    EXPECT_TRUE(walk.complete);
    // There are eight structures up to and including the end marker; the type 1 placed after it is
    // not counted.
    EXPECT_EQ(walk.structures, 8u);
    const auto& s = machine.SMBIOS;
    EXPECT_EQ(s.BIOSVendor, "American Megatrends Inc.");
    EXPECT_EQ(s.BIOSVersion, "1.2.3");
    EXPECT_EQ(machine.BIOS.Date, "06/15/2004");
    EXPECT_EQ(machine.BIOS.NameString, "kept");
    EXPECT_EQ(machine.User, "jdoe");
    // The second type 1 structure does not overwrite the first one's strings.
    EXPECT_EQ(s.SystemManufacturer, "Dell Inc.");
    EXPECT_EQ(s.SystemModel, "OptiPlex 7010");
    EXPECT_EQ(s.SystemVersion, "01");
    EXPECT_EQ(s.SystemSerial, "ABC1234");
    EXPECT_EQ(s.MainBoardManufacturer, "Dell Inc.");
    EXPECT_EQ(s.MainBoardModel, "0MN1TX");
    EXPECT_EQ(s.MainBoardVersion, ""); // string index 0
    EXPECT_EQ(s.MainBoardSerial, "/ABC1234/CN7016");

    ASSERT_EQ(s.MemoryModules.size(), 2u);
    EXPECT_EQ(s.MemoryModules[0].Size, 256u); // 2^8, double-bank bit ignored
    EXPECT_EQ(s.MemoryModules[0].Speed, 60);
    EXPECT_EQ(s.MemoryModules[0].Types, 0x0500);
    // All seven low bits set (0x7F) means not installed, which reads as size 0.
    EXPECT_EQ(s.MemoryModules[1].Size, 0u); // not installed
    ASSERT_EQ(s.MemoryDevices.size(), 1u);
    EXPECT_EQ(s.MemoryDevices[0].Size, 4096);
    EXPECT_EQ(s.MemoryDevices[0].Speed, 1600);
    EXPECT_EQ(memoryDeviceTypeName(s.MemoryDevices[0].Device), "DDR3");
}

TEST(Smbios, FirmwareTableDataSkipsItsHeaderAndBoundsItsLength) {
    const std::string table = sampleTable();
    SystemInfoData::MachineData machine;
    // The raw firmware data is a 4-byte prefix, then the table length as a little-endian dword,
    // then the table.
    std::string rsmb = bytes({0, 2, 7, 0}) + dword(static_cast<unsigned>(table.size())) + table;
    EXPECT_TRUE(ParseRawSmbiosFirmwareTable(rsmb, machine).complete);
    EXPECT_EQ(machine.SMBIOS.SystemModel, "OptiPlex 7010");

    // A length beyond the data is cut to it; a header alone or less gives an empty walk.
    rsmb = bytes({0, 3, 0, 0}) + dword(0xFFFFFFFF) + table;
    EXPECT_EQ(ParseRawSmbiosFirmwareTable(rsmb, machine).structures, 8u);
    // Five bytes is less than the 8-byte prefix, so no structure is read.
    EXPECT_EQ(ParseRawSmbiosFirmwareTable(rsmb.substr(0, 5), machine).structures, 0u);
    // The empty walk also clears the model stored by the earlier parse, so each parse replaces the
    // SMBIOS block instead of merging into it.
    EXPECT_EQ(machine.SMBIOS.SystemModel, "");
}

struct MemoryDeviceRow {
    const char* what;
    unsigned size, extendedSize, type, speed;
    std::uint32_t expectedSize;
    const char* expectedType;
};

class SmbiosMemoryDevice : public ::testing::TestWithParam<MemoryDeviceRow> {};

TEST_P(SmbiosMemoryDevice, SizeSpeedAndTypeName) {
    const auto& row = GetParam();
    SystemInfoData::MachineData machine;
    // kEnd closes the table so the walk completes after the single device.
    ParseSmbiosTable(memoryDevice(row.size, row.type, row.speed, row.extendedSize) + kEnd, machine);
    ASSERT_EQ(machine.SMBIOS.MemoryDevices.size(), 1u) << row.what;
    const auto& device = machine.SMBIOS.MemoryDevices[0];
    EXPECT_EQ(device.Size, row.expectedSize) << row.what;
    EXPECT_EQ(memoryDeviceTypeName(device.Device), row.expectedType) << row.what;
    const unsigned expectedSpeed = row.speed == 0xFFFF ? 0 : row.speed; // no extended speed field here
    EXPECT_EQ(device.Speed, expectedSpeed) << row.what;
}

// Bit 15 of the size word means kilobytes: 0x8000|2048 is 2048 KB, reported as 2 MB. 0x7FFF defers
// to the extended size dword, which may exceed 16 bits. 0 (empty slot) and 0xFFFF (unknown) both
// give 0. Type codes with no name, 0x16 and 0x80, read "Unknown".
INSTANTIATE_TEST_SUITE_P(
    Rows, SmbiosMemoryDevice,
    ::testing::Values(MemoryDeviceRow{"megabytes, DDR", 512, 0, 0x12, 400, 512, "DDR"},
                      MemoryDeviceRow{"kilobyte granularity", 0x8000 | 2048, 0, 0x0F, 133, 2, "SDRAM"},
                      MemoryDeviceRow{"extended size", 0x7FFF, 32768, 0x1A, 2400, 32768, "DDR4"},
                      MemoryDeviceRow{"extended size beyond 16 bits", 0x7FFF, 131072, 0x22, 4800, 131072, "DDR5"},
                      MemoryDeviceRow{"empty slot", 0, 0, 0x02, 0, 0, "Unknown"},
                      MemoryDeviceRow{"unknown size", 0xFFFF, 0, 0x01, 0, 0, "Other"},
                      MemoryDeviceRow{"FB-DIMM 2", 1024, 0, 0x19, 667, 1024, "FBD2"},
                      MemoryDeviceRow{"reserved type code", 1024, 0, 0x16, 667, 1024, "Unknown"},
                      MemoryDeviceRow{"type code beyond all", 1024, 0, 0x80, 667, 1024, "Unknown"},
                      MemoryDeviceRow{"speed referring to an absent extended speed", 1024, 0, 0x1A, 0xFFFF, 1024, "DDR4"}));

TEST(Smbios, MemoryTypeCodesMapOntoThePackNames) {
    EXPECT_EQ(memoryDeviceTypeName(memoryTypeIndexOfSmbiosCode(0x01)), "Other");
    EXPECT_EQ(memoryDeviceTypeName(memoryTypeIndexOfSmbiosCode(0x14)), "DDR2FBDIMM");
    EXPECT_EQ(memoryDeviceTypeName(memoryTypeIndexOfSmbiosCode(0x18)), "DDR3");
    EXPECT_EQ(memoryDeviceTypeName(memoryTypeIndexOfSmbiosCode(0x24)), "HBM3");
    EXPECT_EQ(memoryDeviceTypeName(memoryTypeIndexOfSmbiosCode(0x00)), "Unknown");
    EXPECT_EQ(memoryTypeIndexOfSmbiosCode(0x13), 18); // DDR2 is the pack's 19th name
    // The size byte is a power of two in megabytes: 0x0A gives 2^10 = 1024.
    EXPECT_EQ(memoryModuleSizeMB(0x0A), 1024u);
    EXPECT_EQ(memoryModuleSizeMB(0x7D), 0u);
    EXPECT_EQ(memoryModuleSizeMB(0x40), 0u); // beyond 32 bits
}

TEST(Smbios, OlderShorterStructuresReadMissingFieldsAsEmpty) {
    // An SMBIOS 2.0 memory device ends before the speed; a BIOS structure before its date.
    const std::string device = structure(17, word(0x1000) + word(0xFFFE) + word(64) + word(64) + word(256) +
                                                 bytes({0x09, 0, 1, 2}));
    const std::string bios = structure(0, bytes({1, 2}), {"Vendor", "Version"});
    SystemInfoData::MachineData machine;
    machine.BIOS.Date = "stale";
    // The device's formatted area ends after its locator bytes, so type and speed read as absent.
    // The BIOS structure has no date index, which clears the stale Date.
    ParseSmbiosTable(device + bios + kEnd, machine);
    ASSERT_EQ(machine.SMBIOS.MemoryDevices.size(), 1u);
    EXPECT_EQ(machine.SMBIOS.MemoryDevices[0].Size, 256);
    EXPECT_EQ(machine.SMBIOS.MemoryDevices[0].Speed, 0);
    EXPECT_EQ(memoryDeviceTypeName(machine.SMBIOS.MemoryDevices[0].Device), "Unknown");
    EXPECT_EQ(machine.SMBIOS.BIOSVersion, "Version");
    EXPECT_EQ(machine.BIOS.Date, "");
}

struct MalformedRow {
    const char* what;
    std::string table;
    std::size_t structures;
    const char* systemModel;
};

class SmbiosMalformed : public ::testing::TestWithParam<MalformedRow> {};

TEST_P(SmbiosMalformed, StopsSafelyKeepingWhatWasRead) {
    SystemInfoData::MachineData machine;
    machine.SMBIOS.SystemModel = "stale";
    const SmbiosWalk walk = ParseSmbiosTable(GetParam().table, machine);
    EXPECT_FALSE(walk.complete) << GetParam().what;
    EXPECT_EQ(walk.structures, GetParam().structures) << GetParam().what;
    EXPECT_EQ(machine.SMBIOS.SystemModel, GetParam().systemModel) << GetParam().what;
}

// A complete type 1 structure whose model is read before each broken structure that follows it.
const std::string kSystem = structure(1, bytes({1, 2, 0, 0}), {"Maker", "Model"});

// Broken cases: a second length below 4, a length past the end, a header of only 2 bytes, and
// strings with no final zero, where the structure is still counted and read. An out-of-range
// string index gives an empty string, and a last structure lacks its string terminators; that
// structure is counted, yet the walk is incomplete.
INSTANTIATE_TEST_SUITE_P(
    Tables, SmbiosMalformed,
    ::testing::Values(
        MalformedRow{"length below the header", kSystem + bytes({1, 2, 0, 0, 0, 0}), 1, "Model"},
        MalformedRow{"length beyond the table", kSystem + bytes({2, 0x40, 0, 0, 1, 2}), 1, "Model"},
        MalformedRow{"header cut short", kSystem + bytes({2, 8}), 1, "Model"},
        MalformedRow{"strings without terminator", structure(1, bytes({1, 2, 0, 0})).substr(0, 8) + std::string("Maker\0Model", 11), 1,
                     "Model"},
        MalformedRow{"string index beyond the set", structure(1, bytes({1, 9, 0, 0}), {"Maker"}) + bytes({1}), 1, ""},
        MalformedRow{"formatted area without strings at the end", kSystem + bytes({2, 4, 0, 0}), 2, "Model"}));

TEST(Smbios, AnEmptyTableClearsTheSmbiosData) {
    SystemInfoData::MachineData machine;
    machine.SMBIOS.MemoryDevices.resize(2);
    // An empty table gives no structures and still clears memory devices stored earlier.
    EXPECT_EQ(ParseSmbiosTable("", machine).structures, 0u);
    EXPECT_TRUE(machine.SMBIOS.MemoryDevices.empty());
}

TEST(Smbios, TwoHundredFiftySixStringsDoNotWrapTheIndex) {
    std::vector<std::string> strings;
    for (int i = 1; i <= 300; ++i) strings.push_back("s" + std::to_string(i));
    SystemInfoData::MachineData machine;
    // With index 255 the manufacturer must be s255 and not wrap to s0 or s1, while index 1 still
    // finds s1 even with 300 strings in the set.
    ParseSmbiosTable(structure(1, bytes({255, 1, 0, 0}), strings) + kEnd, machine);
    EXPECT_EQ(machine.SMBIOS.SystemManufacturer, "s255");
    EXPECT_EQ(machine.SMBIOS.SystemModel, "s1");
}

} // namespace
} // namespace varnolt::platform

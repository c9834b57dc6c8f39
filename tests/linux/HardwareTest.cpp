// Processor, memory, SMBIOS and the logged-on user.
#include <cstring>
#include <gtest/gtest.h>
#include <utmp.h>

#include "LinuxTestSupport.h"
#include "platform/linux/CpuFacts.h"
#include "platform/linux/MachineFacts.h"

namespace varnolt::platform::linuxbackend {
namespace {

using test::FakeHostQueries;
using test::ScratchRoot;

TEST(CpuTest, TheRecordedDesktopHasOnePackageAtItsBaseFrequency) {
    const auto cpu = readCpu(SystemFiles(test::fixtureRoot("desktop")));
    EXPECT_EQ(cpu.CPUName, "11th Gen Intel(R) Core(TM) i7-1165G7 @ 2.80GHz");
    EXPECT_EQ(cpu.VendorName, "Intel");
    // CPUCount counts distinct physical packages, not processor entries: the recorded cpuinfo has
    // eight processors that share one physical id.
    EXPECT_EQ(cpu.CPUCount, 1);         // eight logical processors, one physical package
    EXPECT_EQ(cpu.Frequency, 2800u);    // base frequency, not the turbo maximum nor the current one
}

TEST(CpuTest, VendorsPackagesAndFrequencySources) {
    ScratchRoot root;
    SystemFiles files(root.path());
    // The two processor blocks have different physical ids, so they count as two packages.
    root.write("/proc/cpuinfo",
               "processor\t: 0\nvendor_id\t: AuthenticAMD\nmodel name\t: AMD Opteron(tm) Processor 6376\n"
               "cpu MHz\t\t: 2299.8\nphysical id\t: 0\n\n"
               "processor\t: 1\nvendor_id\t: AuthenticAMD\nmodel name\t: AMD Opteron(tm) Processor 6376\n"
               "cpu MHz\t\t: 1400.0\nphysical id\t: 1\n\n");
    auto cpu = readCpu(files);
    EXPECT_EQ(cpu.VendorName, "AMD");
    EXPECT_EQ(cpu.CPUCount, 2);
    // Only the first processor's "cpu MHz" is used: 2299.8 rounds to 2300, and the second
    // processor's 1400.0 is ignored.
    EXPECT_EQ(cpu.Frequency, 2300u); // "cpu MHz" of the first processor, rounded
    // cpuinfo_max_freq is in kHz, so 3200000 / 1000 gives 3200 MHz. Once that file exists it wins
    // over "cpu MHz".
    root.write("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq", "3200000\n");
    EXPECT_EQ(readCpu(files).Frequency, 3200u);

    // This ARM-style text has no vendor_id or model name. The implementer code 0x41 yields ARM as
    // the vendor, and the Hardware line after the last block supplies the name.
    root.write("/proc/cpuinfo", "processor\t: 0\nBogoMIPS\t: 48.00\nCPU implementer\t: 0x41\nCPU part\t: 0xd08\n\n"
                                "processor\t: 1\nCPU implementer\t: 0x41\n\nHardware\t: BCM2835\n");
    cpu = readCpu(files);
    EXPECT_EQ(cpu.VendorName, "ARM");
    EXPECT_EQ(cpu.CPUName, "BCM2835");
    // No physical id lines means one package, not zero and not the two processor entries.
    EXPECT_EQ(cpu.CPUCount, 1); // no physical ids: one package
}

TEST(CpuTest, MissingOrMalformedCpuInfoGivesNothing) {
    ScratchRoot root;
    SystemFiles files(root.path());
    // With no cpuinfo at all the count is 0. That differs from a cpuinfo without physical ids,
    // which gives 1.
    EXPECT_EQ(readCpu(files).CPUCount, 0);
    // Every line here is malformed: no colon, an empty key, a non-numeric MHz, an empty vendor.
    // None may set a field.
    root.write("/proc/cpuinfo", "no colon here\n:\ncpu MHz : lots\nvendor_id : \n");
    const auto cpu = readCpu(files);
    EXPECT_EQ(cpu.Frequency, 0u);
    EXPECT_EQ(cpu.CPUName, "");
    EXPECT_EQ(cpu.VendorName, "");
}

// A small SMBIOS structure table: BIOS, system, two memory devices (8 GiB and an empty slot), end.
std::string smbiosTable() {
    std::string table;
    // Each structure is laid out as byte 0 type, byte 1 length of the formatted area, then each
    // string NUL-terminated, then one more NUL. A structure with no strings therefore ends in two
    // NULs.
    const auto structure = [&](std::uint8_t type, std::string formatted, const std::vector<std::string>& strings) {
        formatted[0] = char(type);
        // The length byte comes from the buffer size passed in, for example 0x18 for the BIOS
        // structure.
        formatted[1] = char(formatted.size());
        table += formatted;
        for (const auto& s : strings) table += s + '\0';
        if (strings.empty()) table += '\0';
        table += '\0';
    };
    std::string bios(0x18, '\0');
    // Type 0 string fields hold 1-based indexes into the strings that follow: vendor at offset 4,
    // version at 5, release date at 8.
    bios[4] = 1, bios[5] = 2, bios[8] = 3;
    structure(0, bios, {"LENOVO", "N2IET98W (1.76 )", "02/08/2023"});
    std::string system(0x1B, '\0');
    // Type 1 offsets 4 to 7 point to manufacturer, product name, version and serial.
    system[4] = 1, system[5] = 2, system[6] = 3, system[7] = 4;
    structure(1, system, {"LENOVO", "20QD0012FR", "ThinkPad X1 Carbon 7th", "PF1ABCDE"});
    std::string dimm(0x28, '\0');
    // The size word at 0x0C is little-endian: 0x00 then 0x20 gives 0x2000, which is 8192.
    dimm[0x0C] = 0x00, dimm[0x0D] = 0x20; // 8192 MB
    dimm[0x12] = 0x1A;                     // DDR4
    structure(17, dimm, {});
    std::string empty(0x28, '\0');
    // An all-zero type 17 structure has size 0 and stands for an empty slot. It is still listed as
    // a memory device.
    structure(17, empty, {});
    // Type 127 ends the table, with a bare four-byte header.
    structure(127, std::string(4, '\0'), {});
    return table;
}

TEST(MachineTest, TheFirmwareTableIsPreferredWhenReadable) {
    ScratchRoot root;
    root.write("/sys/firmware/dmi/tables/DMI", smbiosTable());
    // While the raw table parses, the kernel's per-field texts such as product_name are not used.
    root.write("/sys/class/dmi/id/product_name", "not this one\n");
    SystemFiles files(root.path());
    SystemInfoData::MachineData machine;
    readSmbios(files, machine);
    EXPECT_EQ(machine.SMBIOS.BIOSVendor, "LENOVO");
    EXPECT_EQ(machine.SMBIOS.SystemModel, "20QD0012FR");
    EXPECT_EQ(machine.SMBIOS.SystemSerial, "PF1ABCDE");
    EXPECT_EQ(machine.BIOS.Date, "02/08/2023");
    // Both type 17 structures become memory devices, the empty slot included.
    EXPECT_EQ(machine.SMBIOS.MemoryDevices.size(), 2u);
    root.write("/proc/meminfo", "MemTotal:        7990000 kB\n");
    // Installed memory comes from the table: 8192 MB << 20 = 8589934592 bytes. MemTotal, 7990000
    // kB, is not used.
    EXPECT_EQ(readPhysicalMemory(files), 8192ull << 20); // installed, not what the kernel keeps
}

TEST(MachineTest, AnOrdinaryUserReadsTheKernelsTextsWithoutSerials) {
    SystemFiles files(test::fixtureRoot("desktop"));
    SystemInfoData::MachineData machine;
    // readSmbios clears the serial it cannot read, so "stale" becomes empty. It does not touch
    // User.
    machine.SMBIOS.MainBoardSerial = "stale";
    machine.User = "kept";
    readSmbios(files, machine);
    EXPECT_EQ(machine.SMBIOS.BIOSVendor, "Dell Inc.");
    EXPECT_EQ(machine.SMBIOS.BIOSVersion, "1.22.0");
    EXPECT_EQ(machine.BIOS.Date, "09/14/2023");
    EXPECT_EQ(machine.SMBIOS.MainBoardModel, "0GG9PT");
    EXPECT_EQ(machine.SMBIOS.MainBoardVersion, "A01");
    EXPECT_EQ(machine.SMBIOS.SystemManufacturer, "Dell Inc.");
    EXPECT_EQ(machine.SMBIOS.SystemModel, "Latitude 5420");
    EXPECT_EQ(machine.SMBIOS.MainBoardSerial, ""); // root only
    EXPECT_EQ(machine.SMBIOS.SystemSerial, "");
    // Without the raw table there are no memory devices.
    EXPECT_TRUE(machine.SMBIOS.MemoryDevices.empty());
    EXPECT_EQ(machine.User, "kept");
    // Without a table, MemTotal in kB is multiplied by 1024: 16076500 kB gives 16462336000 bytes.
    EXPECT_EQ(readPhysicalMemory(files), 16076500ull * 1024); // MemTotal without the table
}

TEST(MachineTest, BrokenTablesAndMissingFilesDegradeToEmpty) {
    ScratchRoot root;
    SystemFiles files(root.path());
    SystemInfoData::MachineData machine;
    readSmbios(files, machine);
    EXPECT_EQ(machine.SMBIOS.SystemModel, "");
    EXPECT_EQ(readPhysicalMemory(files), 0u);

    // The header claims a length of 0xFF in a three-byte file. Parsing gives up and the kernel's
    // per-field texts are read instead.
    root.write("/sys/firmware/dmi/tables/DMI", std::string("\x01\xFF\x00", 3)); // cut short
    root.write("/sys/class/dmi/id/sys_vendor", "QEMU\n");
    readSmbios(files, machine);
    EXPECT_EQ(machine.SMBIOS.SystemManufacturer, "QEMU");
    // MemFree is ignored and MemTotal is not a number, so the result is 0.
    root.write("/proc/meminfo", "MemFree: 12 kB\nMemTotal: lots kB\n");
    EXPECT_EQ(readPhysicalMemory(files), 0u);
}

// Builds one zero-initialized utmp record as its raw bytes in the file. strncpy pads the rest of
// each field with zeros.
std::string utmpRecord(short type, const char* line, const char* user) {
    utmp entry{};
    entry.ut_type = type;
    std::strncpy(entry.ut_line, line, sizeof entry.ut_line);
    std::strncpy(entry.ut_user, user, sizeof entry.ut_user);
    return std::string(reinterpret_cast<const char*>(&entry), sizeof entry);
}

TEST(MachineTest, TheLoginUserOfTheTerminalWinsOverTheProcessUser) {
    ScratchRoot root;
    // Only a USER_PROCESS record on the terminal's line counts: the DEAD_PROCESS record on pts/1
    // is skipped. The 17 trailing bytes are shorter than a record and are dropped.
    root.write("/run/utmp", utmpRecord(BOOT_TIME, "~", "reboot") + utmpRecord(USER_PROCESS, "tty1", "admin") +
                                utmpRecord(DEAD_PROCESS, "pts/1", "ghost") + utmpRecord(USER_PROCESS, "pts/1", "mtremblay") +
                                std::string(17, 'x')); // a torn last record is ignored
    SystemFiles files(root.path());
    FakeHostQueries queries;
    queries.User = "root";
    queries.Terminal = "pts/1";
    // The login user found for pts/1 beats the process user "root".
    EXPECT_EQ(readLoginUser(files, queries), "mtremblay");
    queries.Terminal = "pts/9";
    // No record is on pts/9, so the process user is returned.
    EXPECT_EQ(readLoginUser(files, queries), "root");
    queries.Terminal = "";
    // With an empty terminal, utmp is not consulted. The process user name goes from UTF-8 to
    // Windows-1252, so the two-byte character becomes one byte.
    queries.User = "andr\xC3\xA9";
    EXPECT_EQ(readLoginUser(files, queries), "andr\xE9");
}

} // namespace
} // namespace varnolt::platform::linuxbackend

/*
 * Gathers machine facts. readSmbios parses the raw SMBIOS table and falls back to the text files
 * of /sys/class/dmi/id; readLoginUser finds the user of the process's terminal in utmp;
 * readPhysicalMemory adds up SMBIOS memory devices or falls back to MemTotal of /proc/meminfo.
 * Texts come back converted from UTF-8 to ANSI.
 */
#include "platform/linux/MachineFacts.h"

#include <cstring>
#include <utmp.h>

#include "platform/linux/TextFields.h"
#include "platform/parsers/Smbios.h"
#include "shared/Cp1252.h"

namespace varnolt::platform::linuxbackend {

namespace {

constexpr const char* kSmbiosTable = "/sys/firmware/dmi/tables/DMI";
constexpr std::size_t kSmbiosLimit = 1u << 20;

std::string dmiText(const SystemFiles& files, const char* name) {
    return utf8ToAnsi(files.firstLine(std::string("/sys/class/dmi/id/") + name));
}

void readDmiIdTexts(const SystemFiles& files, SystemInfoData::MachineData& machine) {
    auto& s = machine.SMBIOS;
    // Clears the SMBIOS part before filling it, so its fields hold only what these files give.
    s = {};
    s.BIOSVendor = dmiText(files, "bios_vendor");
    s.BIOSVersion = dmiText(files, "bios_version");
    s.MainBoardModel = dmiText(files, "board_name");
    s.MainBoardVersion = dmiText(files, "board_version");
    s.MainBoardManufacturer = dmiText(files, "board_vendor");
    s.MainBoardSerial = dmiText(files, "board_serial");
    s.SystemModel = dmiText(files, "product_name");
    s.SystemVersion = dmiText(files, "product_version");
    s.SystemManufacturer = dmiText(files, "sys_vendor");
    s.SystemSerial = dmiText(files, "product_serial");
    machine.BIOS.Date = dmiText(files, "bios_date");
}

} // namespace

void readSmbios(const SystemFiles& files, SystemInfoData::MachineData& machine) {
    machine.BIOS = {};
    if (const auto table = files.read(kSmbiosTable, kSmbiosLimit); table && !table->empty()) {
        // A table that yields no structure is treated as unreadable, and the text files are used
        // instead.
        if (ParseSmbiosTable(*table, machine).structures > 0) return;
    }
    readDmiIdTexts(files, machine);
}

std::string readLoginUser(const SystemFiles& files, HostQueries& queries) {
    const std::string terminal = queries.TerminalName();
    if (!terminal.empty()) {
        for (const char* path : {"/run/utmp", "/var/run/utmp"}) {
            const auto content = files.read(path, 16u << 20);
            if (!content) continue;
            // utmp is read as an array of fixed-size records in the C library's layout; a trailing
            // partial record is ignored.
            for (std::size_t at = 0; at + sizeof(utmp) <= content->size(); at += sizeof(utmp)) {
                utmp entry;
                std::memcpy(&entry, content->data() + at, sizeof entry);
                if (entry.ut_type != USER_PROCESS) continue;
                // ut_line and ut_user need not end with a NUL, hence strnlen within the field
                // size.
                const std::string line(entry.ut_line, strnlen(entry.ut_line, sizeof entry.ut_line));
                if (line != terminal) continue;
                const std::string user(entry.ut_user, strnlen(entry.ut_user, sizeof entry.ut_user));
                if (!user.empty()) return utf8ToAnsi(user);
            }
            // Only the first readable utmp file is scanned; a miss falls through to the process's
            // own user.
            break;
        }
    }
    return utf8ToAnsi(queries.ProcessUserName());
}

std::uint64_t readPhysicalMemory(const SystemFiles& files) {
    if (const auto table = files.read(kSmbiosTable, kSmbiosLimit); table && !table->empty()) {
        SystemInfoData::MachineData machine;
        ParseSmbiosTable(*table, machine);
        std::uint64_t megabytes = 0;
        for (const auto& device : machine.SMBIOS.MemoryDevices) megabytes += device.Size;
        // Sizes are added as megabytes: two devices of 8192 give 16384 << 20 = 17179869184 bytes.
        if (megabytes > 0) return megabytes << 20;
    }
    if (const auto meminfo = files.read("/proc/meminfo", 1u << 20)) {
        for (std::string_view line : textLines(*meminfo)) {
            if (line.substr(0, 9) != "MemTotal:") continue;
            const auto fields = blankFields(line.substr(9));
            if (fields.empty()) break;
            const auto kilobytes = parseDecimal(fields[0]);
            // MemTotal is in kB, so 16318480 gives 16710123520 bytes; a value that does not parse
            // lets the scan go on.
            if (kilobytes) return *kilobytes * 1024;
        }
    }
    return 0;
}

} // namespace varnolt::platform::linuxbackend

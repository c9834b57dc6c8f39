/*
 * Builds the pack's CPU record on Linux from /proc/cpuinfo and the cpufreq files. The scan counts
 * processor blocks and distinct physical ids across the whole file, but takes the name, vendor and
 * clock only from the first block. Frequency comes from base_frequency, then cpuinfo_max_freq,
 * then the cpuinfo clock. A missing cpuinfo gives an empty record.
 */
#include "platform/linux/CpuFacts.h"

#include <cmath>
#include <set>

#include "platform/linux/TextFields.h"
#include "platform/parsers/CpuVendor.h"
#include "shared/Cp1252.h"

namespace varnolt::platform::linuxbackend {

namespace {

// The pack's vendor name: the x86 vendor identification, else the ARM implementer's maker.
std::string vendorShortName(std::string_view vendorId, std::string_view armImplementer) {
    // The implementer's hex code is tried only when there is no x86 vendor ID. An unknown code
    // falls through to CpuVendorName.
    if (vendorId.empty())
        if (const auto code = parseHex(armImplementer))
            if (std::string name = ArmImplementerName(*code); !name.empty()) return name;
    return CpuVendorName(vendorId);
}

std::uint32_t megahertzOfKilohertzFile(const SystemFiles& files, const char* path) {
    const auto khz = parseDecimal(files.firstLine(path));
    // Adding 500 rounds kHz to the nearest MHz: 2399500 gives 2400, and 2399499 gives 2399. An
    // unreadable file gives 0.
    return khz ? static_cast<std::uint32_t>((*khz + 500) / 1000) : 0;
}

} // namespace

SystemInfoData::CpuData readCpu(const SystemFiles& files) {
    SystemInfoData::CpuData cpu;
    const auto content = files.read("/proc/cpuinfo", 16u << 20);
    if (!content) return cpu;
    std::string name, vendorId, implementer, hardware;
    double mhz = 0;
    std::set<std::string> packages;
    int processors = 0;
    for (std::string_view line : textLines(*content)) {
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string_view key = trimView(line.substr(0, colon));
        const std::string_view value = trimView(line.substr(colon + 1));
        // The counting keys come before the skip, so every block is counted. The test "processors
        // > 1" holds from the second block's first line on.
        if (key == "processor") ++processors;
        else if (key == "physical id") packages.emplace(value);
        else if ((key == "Hardware" || key == "Processor" || key == "cpu model" || key == "uarch") && hardware.empty())
            hardware = value; // the machine's lines, after the processors' blocks on some systems
        else if (processors > 1) continue; // the first processor describes them all
        else if (key == "model name" && name.empty()) name = value;
        else if (key == "vendor_id" && vendorId.empty()) vendorId = value;
        else if (key == "CPU implementer" && implementer.empty()) implementer = value;
        else if (key == "cpu MHz" && mhz == 0) mhz = std::strtod(std::string(value).c_str(), nullptr);
    }
    cpu.CPUName = utf8ToAnsi(!name.empty() ? name : hardware);
    cpu.VendorName = vendorShortName(vendorId, implementer);
    // Sockets 0 and 1 give 2; eight processors without physical ids give 1; no processors give 0.
    cpu.CPUCount = packages.empty() ? (processors > 0 ? 1 : 0) : static_cast<int>(packages.size());
    cpu.Frequency = megahertzOfKilohertzFile(files, "/sys/devices/system/cpu/cpu0/cpufreq/base_frequency");
    if (cpu.Frequency == 0) cpu.Frequency = megahertzOfKilohertzFile(files, "/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
    // The cpuinfo clock is rounded, 2394.454 giving 2394, and is taken only when it is below a
    // million.
    if (cpu.Frequency == 0 && mhz > 0 && mhz < 1e6) cpu.Frequency = static_cast<std::uint32_t>(std::lround(mhz));
    return cpu;
}

} // namespace varnolt::platform::linuxbackend

// The processor part of the pack: vendor and brand string from the processor itself (cpuid), its
// clock from the registry (HARDWARE\DESCRIPTION\System\CentralProcessor\0, "~MHz", which the system
// measures at boot), and the count of processor packages.
#include <cpuid.h>
#include <cstring>
#include <vector>
#include "platform/win32/WindowsApi.h"

#include "platform/parsers/CpuVendor.h"
#include "platform/win32/PackFacts.h"
#include "shared/Cp1252.h"

namespace varnolt::platform::win32 {

namespace {

std::string vendorId() {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(0, &eax, &ebx, &ecx, &edx)) return {};
    char id[13] = {};
    std::memcpy(id, &ebx, 4);
    std::memcpy(id + 4, &edx, 4);
    std::memcpy(id + 8, &ecx, 4);
    return id;
}

// The processor's own name (cpuid leaves 0x80000002 to 0x80000004); empty on processors without it.
std::string brandString() {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(0x80000000, &eax, &ebx, &ecx, &edx) || eax < 0x80000004) return {};
    char brand[49] = {};
    for (unsigned leaf = 0; leaf < 3; ++leaf) {
        unsigned regs[4] = {};
        __get_cpuid(0x80000002 + leaf, &regs[0], &regs[1], &regs[2], &regs[3]);
        std::memcpy(brand + 16 * leaf, regs, 16);
    }
    return trimText(brand);
}

std::uint32_t registryFrequency(Registry& registry) {
    const auto key = registry.OpenKeyReadOnly("HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0");
    if (!key) return 0;
    const auto value = key->ReadValue("~MHz");
    return value && value->type == RegType::DWord ? value->dword() : 0;
}

// The processor packages (sockets); the logical processor count where that query is missing.
int processorPackageCount() {
    DWORD size = 0;
    GetLogicalProcessorInformation(nullptr, &size);
    if (GetLastError() == ERROR_INSUFFICIENT_BUFFER && size > 0) {
        std::vector<SYSTEM_LOGICAL_PROCESSOR_INFORMATION> entries(size / sizeof(SYSTEM_LOGICAL_PROCESSOR_INFORMATION));
        if (GetLogicalProcessorInformation(entries.data(), &size)) {
            int packages = 0;
            for (const auto& entry : entries)
                if (entry.Relationship == RelationProcessorPackage) ++packages;
            if (packages > 0) return packages;
        }
    }
    SYSTEM_INFO info{};
    GetSystemInfo(&info);
    return static_cast<int>(info.dwNumberOfProcessors);
}

} // namespace

SystemInfoData::CpuData readCpuFacts(Registry& registry) {
    SystemInfoData::CpuData cpu;
    cpu.VendorName = CpuVendorName(vendorId());
    cpu.CPUName = brandString();
    cpu.Frequency = registryFrequency(registry);
    cpu.CPUCount = processorPackageCount();
    return cpu;
}

} // namespace varnolt::platform::win32

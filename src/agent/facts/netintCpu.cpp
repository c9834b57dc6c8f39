// The processor description: the pack's vendor and processor name, the registry's processor text on
// the 95/98/Me family, and the processor count.
#include "agent/facts/netint.h"
#include "shared/Cp1252.h"

namespace varnolt::agent {
namespace {

const char* const kLegacyCpuKey = "ENUM\\ROOT\\*PNP0C01\\0000";

// The vendor's name in front of the processor name, unless the processor name already holds it.
std::string vendorAndName(const std::string& vendor, const std::string& name) {
    const bool nameHoldsVendor = !vendor.empty() && name.find(vendor) != std::string::npos;
    return nameHoldsVendor ? name : vendor + " " + name;
}

std::string describeCpu(CensusContext& ctx) {
    auto& cpu = ctx.Pack.CPU;
    cpu.Refresh();
    const std::string vendor = cpu.VendorName();
    std::string name = cpu.CPUName();
    if (name.empty()) name = cpu.MarketingName();

    const std::string text = vendor.empty() && name.empty() && !ctx.IsNtFamily() ? ReadLegacyCpuName(ctx.Platform)
                                                                                 : vendorAndName(vendor, name);
    const int count = cpu.CPUCount();
    return count >= 2 ? std::to_string(count) + " " + text : text;
}

} // namespace

std::string ReadCpuDescription(CensusContext& ctx) {
    try {
        return describeCpu(ctx);
    } catch (...) {
        return {};
    }
}

std::string ReadLegacyCpuName(platform::Platform& platform) {
    std::string name = kNotAvailable;
    if (const auto key = platform.registry().OpenKeyReadOnly(kLegacyCpuKey)) name = key->ReadString("CPU");
    const std::string upper = ansiUpperCase(name);
    if (upper == "PENTIUM PRO") return "Intel Pentium Pro ou plus";
    if (upper == "PENTIUM") return "Intel Pentium";
    return name;
}

void CollectCpuDescription(CensusContext& ctx) { ctx.Record.CpuDescription = trimText(ReadCpuDescription(ctx)); }

} // namespace varnolt::agent

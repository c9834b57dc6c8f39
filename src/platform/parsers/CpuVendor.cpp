#include "platform/parsers/CpuVendor.h"

#include <utility>

namespace varnolt::platform {
namespace {

std::string_view withoutPadding(std::string_view text) {
    const std::size_t begin = text.find_first_not_of(' ');
    if (begin == std::string_view::npos) return {};
    return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

} // namespace

std::string CpuVendorName(std::string_view vendorId) {
    static constexpr std::pair<std::string_view, std::string_view> kVendors[] = {
        {"GenuineIntel", "Intel"},   {"AuthenticAMD", "AMD"},      {"AMDisbetter!", "AMD"},
        {"HygonGenuine", "Hygon"},   {"CentaurHauls", "VIA"},      {"  Shanghai  ", "Zhaoxin"},
        {"CyrixInstead", "Cyrix"},   {"GenuineTMx86", "Transmeta"}, {"TransmetaCPU", "Transmeta"},
        {"NexGenDriven", "NexGen"},  {"RiseRiseRise", "Rise"},     {"SiS SiS SiS ", "SiS"},
        {"UMC UMC UMC ", "UMC"},     {"Geode by NSC", "NSC"},      {"Vortex86 SoC", "Vortex"},
    };
    const std::string_view id = withoutPadding(vendorId);
    for (const auto& [knownId, name] : kVendors)
        if (id == withoutPadding(knownId)) return std::string(name);
    return std::string(id);
}

std::string ArmImplementerName(std::uint64_t implementer) {
    static constexpr std::pair<std::uint64_t, std::string_view> kImplementers[] = {
        {0x41, "ARM"},    {0x42, "Broadcom"}, {0x43, "Cavium"},   {0x46, "Fujitsu"}, {0x48, "HiSilicon"},
        {0x4e, "NVIDIA"}, {0x50, "APM"},      {0x51, "Qualcomm"}, {0x53, "Samsung"}, {0x61, "Apple"},
        {0x69, "Intel"},  {0xc0, "Ampere"}};
    for (const auto& [code, name] : kImplementers)
        if (code == implementer) return std::string(name);
    return {};
}

} // namespace varnolt::platform

#pragma once
// The processor maker's short name ("Intel", "AMD", "VIA" …) that the pack reports as VendorName,
// one table for every backend.
#include <cstdint>
#include <string>
#include <string_view>

namespace varnolt::platform {

// The short name of the 12-character vendor identification of the processor (cpuid leaf 0), with or
// without the blanks that pad some of them; an identification not in the table is reported as it
// is, its padding blanks removed.
std::string CpuVendorName(std::string_view vendorId);

// The maker of an ARM processor from its implementer code (the "CPU implementer" of the system's
// processor description); empty when unknown.
std::string ArmImplementerName(std::uint64_t implementer);

} // namespace varnolt::platform

// BIOS version and date: the pack's SMBIOS and BIOS data first, then the registry (NT family) or the
// BIOS area (95/98/Me family).
#include <cstring>

#include "agent/facts/netint.h"
#include "shared/Cp1252.h"
#include "shared/Errors.h"

namespace varnolt::agent {
namespace {

const char* const kSystemDescriptionKey = "HARDWARE\\DESCRIPTION\\SYSTEM\\";
constexpr std::uint32_t kBiosVersionAddress = 0xFE061;
constexpr std::uint32_t kBiosDateAddress = 0xFFFF5;
constexpr std::size_t kBiosVersionBufferSize = 256;
constexpr std::size_t kBiosVersionReadLimit = kBiosVersionBufferSize - 1;

// SMBIOS vendor and version, else the BIOS name string; trimmed.
std::string packBiosVersion(const platform::TMachineInfo& machine) {
    std::string version = trimText(machine.BIOSVendor() + " " + machine.BIOSVersion());
    if (version.empty()) version = trimText(machine.BIOSNameString());
    return version;
}

// The first string of "SystemBiosVersion", read into a buffer that holds "Non-Disponible" until the
// value overwrites it. A value longer than the read limit is a failure.
std::string registryBiosVersion(const platform::RegistryKey& key) {
    std::string buffer(kBiosVersionBufferSize, '\0');
    std::memcpy(buffer.data(), kNotAvailableHyphen, std::strlen(kNotAvailableHyphen));
    if (const auto value = key.ReadValue("SystemBiosVersion")) {
        if (value->data.size() > kBiosVersionReadLimit)
            throw EOSError("More data is available");
        // The value's own bytes, up to its end: a value without terminating NUL is not run into the
        // rest of the placeholder.
        if (!value->data.empty()) buffer = value->data;
    }
    return trimText(buffer.substr(0, buffer.find('\0')));
}

BiosFacts registryBiosFacts(platform::Platform& platform) {
    BiosFacts bios;
    const auto key = platform.registry().OpenKeyReadOnly(kSystemDescriptionKey);
    if (!key) return bios;
    bios.Date = trimText(key->ReadString("SystemBiosDate"));
    bios.Version = registryBiosVersion(*key);
    return bios;
}

// The BIOS area is mapped into the process only on the 95/98/Me family; elsewhere it is never read.
std::string readBiosArea(CensusContext& ctx, std::uint32_t address) {
    if (ctx.IsNtFamily()) throw EAccessViolation("The BIOS area is not mapped on this system");
    return ctx.Platform.ReadBiosArea(address);
}

} // namespace

BiosFacts ReadBiosFacts(CensusContext& ctx) {
    try {
        const auto& machine = ctx.Pack.Machine;
        BiosFacts bios{packBiosVersion(machine), trimText(machine.BIOSDate())};
        if (bios.Version.empty() && bios.Date.empty()) bios = registryBiosFacts(ctx.Platform);
        return bios;
    } catch (...) {
        return {};
    }
}

std::string ReadBiosVersion9x(CensusContext& ctx) {
    try {
        std::string version = packBiosVersion(ctx.Pack.Machine);
        if (version.empty()) version = readBiosArea(ctx, kBiosVersionAddress);
        return version;
    } catch (...) {
        return kNotAvailable;
    }
}

std::string ReadBiosDate9x(CensusContext& ctx) {
    try {
        std::string date = ctx.Pack.Machine.BIOSDate();
        if (date.empty()) date = readBiosArea(ctx, kBiosDateAddress);
        return date;
    } catch (...) {
        return kNotAvailable;
    }
}

} // namespace varnolt::agent

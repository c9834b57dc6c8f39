// Feeds arbitrary bytes to both entry points of the SMBIOS parser: as a raw structure table and as
// the data of the firmware table. Besides the sanitizers, checks what the parser promises: every
// memory-device type has a name, module type bits stay within bits 0 to 10, and a walk never
// counts more structures than the table can hold.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/MemoryTypeNames.h"
#include "platform/parsers/Smbios.h"

using varnolt::platform::SystemInfoData;

namespace {

void check(bool condition) {
    if (!condition) __builtin_trap();
}

void checkMachine(const SystemInfoData::MachineData& machine) {
    for (const auto& module : machine.SMBIOS.MemoryModules) check(module.Types <= 0x07FF);
    for (const auto& device : machine.SMBIOS.MemoryDevices)
        check(!varnolt::platform::memoryDeviceTypeName(device.Device).empty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    SystemInfoData::MachineData machine;
    const auto walk = varnolt::platform::ParseSmbiosTable(bytes, machine);
    // Every structure takes at least its 4-byte header; only the last may lack its two NULs.
    check(walk.structures <= size / 4);
    checkMachine(machine);

    SystemInfoData::MachineData fromFirmware;
    varnolt::platform::ParseRawSmbiosFirmwareTable(bytes, fromFirmware);
    checkMachine(fromFirmware);
    return 0;
}

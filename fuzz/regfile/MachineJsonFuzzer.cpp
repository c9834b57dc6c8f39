// Feeds arbitrary bytes to the machine.json reader as a profile's machine.json. It may only succeed
// or raise EReadError whose message names the file; a loaded workstation answers its queries.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/profile/MachineJson.h"
#include "platform/profile/ProfilePlatform.h"
#include "shared/Errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    varnolt::platform::profile::ProfilePlatform platform;
    try {
        varnolt::platform::profile::applyMachineJson(bytes, "machine.json", platform);
    } catch (const varnolt::EReadError& e) {
        if (std::string_view(e.what()).substr(0, 12) != "machine.json") {
            std::fprintf(stderr, "error without the file name: %s\n", e.what());
            std::abort();
        }
        return 0;
    }
    varnolt::platform::TSystemInfo pack(platform.systemInfo());
    try {
        pack.Disk.Refresh();
        (void)pack.Disk.AvailableDisks();
        pack.Devices.Refresh();
        (void)pack.Devices.Device(pack.Devices.DeviceCount() - 1);
        (void)platform.Printers();
    } catch (const varnolt::Exception&) {
        // Failures that the profile itself injects.
    }
    return 0;
}

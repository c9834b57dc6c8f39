#pragma once
// The devices of the PCI bus (/sys/bus/pci/devices/<address>): class code, ids, driver.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/linux/SystemFiles.h"

namespace varnolt::platform::linuxbackend {

struct PciDevice {
    std::string SysfsPath;     // "/sys/bus/pci/devices/0000:00:02.0"
    std::uint32_t ClassCode = 0; // 24 bits: class, subclass, programming interface
    std::string VendorId, DeviceId; // 4 lower-case hexadecimal digits
    std::string Driver;        // bound kernel driver, empty when none
};

// In bus address order; devices whose class or ids cannot be read are left out.
std::vector<PciDevice> listPciDevices(const SystemFiles& files);

inline bool isDisplayController(const PciDevice& device) { return (device.ClassCode >> 16) == 0x03; }
// Multimedia audio (04:01) and high definition audio (04:03).
inline bool isAudioController(const PciDevice& device) {
    const std::uint32_t subclass = device.ClassCode >> 8;
    return subclass == 0x0401 || subclass == 0x0403;
}

} // namespace varnolt::platform::linuxbackend

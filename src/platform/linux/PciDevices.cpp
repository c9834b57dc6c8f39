/*
 * Walks the PCI device folders of sysfs in sorted name order and builds one record per device from
 * its class, vendor, device and driver entries, leaving out any device whose class or ids do not
 * parse.
 */
#include "platform/linux/PciDevices.h"

#include "platform/linux/HardwareNames.h"
#include "platform/linux/TextFields.h"

namespace varnolt::platform::linuxbackend {

std::vector<PciDevice> listPciDevices(const SystemFiles& files) {
    std::vector<PciDevice> devices;
    for (const std::string& address : files.list("/sys/bus/pci/devices")) {
        PciDevice device;
        device.SysfsPath = "/sys/bus/pci/devices/" + address;
        const auto classCode = parseHex(files.firstLine(device.SysfsPath + "/class"));
        device.VendorId = idText(files.firstLine(device.SysfsPath + "/vendor"));
        device.DeviceId = idText(files.firstLine(device.SysfsPath + "/device"));
        if (!classCode || device.VendorId.empty() || device.DeviceId.empty()) continue;
        // The class entry holds a hexadecimal number such as 0x030000, and only its low 24 bits
        // are kept.
        device.ClassCode = static_cast<std::uint32_t>(*classCode & 0xFFFFFF);
        // The driver entry is a link whose last component names the driver; an unbound device has
        // no link, so Driver stays empty.
        device.Driver = baseName(files.linkTarget(device.SysfsPath + "/driver"));
        devices.push_back(std::move(device));
    }
    return devices;
}

} // namespace varnolt::platform::linuxbackend

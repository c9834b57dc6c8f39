#pragma once
// Readable names of PCI and USB devices and of monitor makers, from the hwdata databases
// (/usr/share/hwdata or /usr/share/misc).
#include <map>
#include <string>
#include <string_view>

#include "platform/linux/IdsDatabase.h"
#include "platform/linux/SystemFiles.h"

namespace varnolt::platform::linuxbackend {

class HardwareNames {
public:
    explicit HardwareNames(const SystemFiles& files);

    // Ids as 4 lower-case hexadecimal digits ("8086", "1f3a").
    std::string pciName(std::string_view vendorId, std::string_view deviceId);
    std::string usbName(std::string_view vendorId, std::string_view productId);
    // The maker of a monitor's PNP id ("DEL" -> "Dell Inc."); empty when unknown.
    std::string monitorMaker(std::string_view pnpId);

private:
    IdsDatabase pci_, usb_, pnp_;
    std::map<std::string, std::string> pciNames_; // "vendor:device" -> name: each is searched once

};

// "0x8086" -> "8086": the id text of a sysfs attribute, lower case without prefix.
std::string idText(std::string_view sysfsValue);

} // namespace varnolt::platform::linuxbackend

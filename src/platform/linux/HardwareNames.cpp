/*
 * Wraps three ids databases, each opened from its list of hwdata paths, and turns ids into display
 * names. PCI names are cached per vendor and device pair; USB names and monitor makers are looked
 * up on each call.
 */
#include "platform/linux/HardwareNames.h"

#include "platform/linux/TextFields.h"

namespace varnolt::platform::linuxbackend {

HardwareNames::HardwareNames(const SystemFiles& files)
    : pci_(files, {"/usr/share/hwdata/pci.ids", "/usr/share/misc/pci.ids"}),
      usb_(files, {"/usr/share/hwdata/usb.ids", "/usr/share/misc/usb.ids"}),
      pnp_(files, {"/usr/share/hwdata/pnp.ids", "/usr/share/misc/pnp.ids"}) {}

std::string HardwareNames::pciName(std::string_view vendorId, std::string_view deviceId) {
    const std::string key = std::string(vendorId) + ":" + std::string(deviceId);
    auto found = pciNames_.find(key);
    // The cache also keeps empty results, so an unknown pair is searched only once.
    if (found == pciNames_.end())
        found = pciNames_.emplace(key, hardwareName(pci_.vendorName(vendorId), pci_.deviceName(vendorId, deviceId),
                                                    "PCI", vendorId, deviceId)).first;
    return found->second;
}

std::string HardwareNames::usbName(std::string_view vendorId, std::string_view productId) {
    return hardwareName(usb_.vendorName(vendorId), usb_.deviceName(vendorId, productId), "USB", vendorId, productId);
}

std::string HardwareNames::monitorMaker(std::string_view pnpId) { return pnp_.tabbedName(pnpId); }

std::string idText(std::string_view sysfsValue) {
    const auto value = parseHex(sysfsValue);
    if (!value || *value > 0xFFFF) return {};
    static constexpr char digits[] = "0123456789abcdef";
    std::string text(4, '0');
    // Writes the four nibbles from the highest down, so 0x1F3A gives "1f3a"; values above 0xFFFF
    // have already returned empty text.
    for (int i = 3; i >= 0; --i) text[std::size_t(3 - i)] = digits[(*value >> (i * 4)) & 0xF];
    return text;
}

} // namespace varnolt::platform::linuxbackend

#pragma once
// Names of hardware from the hwdata databases: pci.ids and usb.ids (vendor lines "1af4  Red Hat,
// Inc." with tab-indented device lines "\t1041  Virtio 1.0 network device") and pnp.ids (monitor
// makers, "DEL\tDell Inc."). Each file is read once, when first asked, and searched in place.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/linux/SystemFiles.h"

namespace varnolt::platform::linuxbackend {

class IdsDatabase {
public:
    // The first of `systemPaths` that can be read is the database.
    IdsDatabase(const SystemFiles& files, std::initializer_list<const char*> systemPaths);

    // Vendor name of a 4-digit lower-case hexadecimal id; empty when unknown.
    std::string vendorName(std::string_view vendorId);
    // Device name of a vendor's device; empty when unknown.
    std::string deviceName(std::string_view vendorId, std::string_view deviceId);
    // The name given to a key of a "KEY\tName" database (pnp.ids); empty when unknown.
    std::string tabbedName(std::string_view key);

private:
    std::string_view text();
    // Offset of the line that starts with `prefix` at the start of the file or after a line end.
    std::size_t findLine(std::string_view prefix, std::size_t from, std::size_t to);
    // Offset of a vendor's line: a binary search, as the databases list vendors by ascending id,
    // then a scan for databases that do not.
    std::size_t vendorLine(std::string_view vendorId);

    const SystemFiles& files_;
    std::vector<std::string> paths_;
    std::optional<MappedFile> file_;
};

// "Vendor Device" as a person reads it, the vendor left out when the device name already carries
// it; the ids in hexadecimal when both names are unknown ("PCI device 1af4:1041").
std::string hardwareName(const std::string& vendor, const std::string& device, std::string_view bus,
                         std::string_view vendorId, std::string_view deviceId);

} // namespace varnolt::platform::linuxbackend

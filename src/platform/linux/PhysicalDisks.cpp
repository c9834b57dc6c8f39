/*
 * Turns each block device under /sys/block that passes the filters into a disk record of model,
 * byte size and serial number. A name filter, plus the hidden and size entries, decide which
 * devices count. The model and serial helpers then try several sysfs sources in turn and convert
 * the text from UTF-8 to Windows-1252.
 */
#include "platform/linux/PhysicalDisks.h"

#include "platform/linux/TextFields.h"
#include "shared/Cp1252.h"

namespace varnolt::platform::linuxbackend {

namespace {

// Matches by prefix only, so "sr0", "md127" and "dm-3" are dropped, as is any other name that
// starts with one of these.
bool isVirtualOrExcluded(const std::string& name) {
    for (const char* prefix : {"loop", "ram", "zram", "dm-", "md", "nbd", "sr", "fd", "nullb", "zd", "rbd", "pmem"})
        if (name.rfind(prefix, 0) == 0) return true;
    return false;
}

std::string joinVendorModel(std::string vendor, std::string model) {
    // An empty or "ATA" vendor, or a model that already begins with the vendor, yields the model
    // alone, so the vendor is not doubled.
    if (vendor.empty() || vendor == "ATA" || model.rfind(vendor, 0) == 0) return model;
    if (model.empty()) return vendor;
    return vendor + " " + model;
}

// The PCI device that a virtio disk hangs on: the parent folder of ".../0000:00:02.0/virtio1".
std::string virtioModel(const SystemFiles& files, HardwareNames& names, const std::string& block) {
    const std::string device = files.resolve("/sys/block/" + block + "/device");
    // Only a device link whose last component starts with "virtio" is followed; any other device
    // gives an empty model.
    if (device.empty() || baseName(device).rfind("virtio", 0) != 0) return {};
    const std::string pci = parentPath(device);
    const std::string vendor = idText(files.firstLine(pci + "/vendor"));
    const std::string id = idText(files.firstLine(pci + "/device"));
    return vendor.empty() || id.empty() ? std::string() : names.pciName(vendor, id);
}

// SCSI page 0x80: a 4-byte header (the page length in bytes 2 and 3), then the serial number.
std::string unitSerialPage(const SystemFiles& files, const std::string& block) {
    const auto page = files.read("/sys/block/" + block + "/device/vpd_pg80", 4096);
    // Byte 1 must be the page code 0x80, otherwise the content is not taken as a serial page.
    if (!page || page->size() < 4 || static_cast<unsigned char>((*page)[1]) != 0x80) return {};
    // The length is big-endian: bytes 0x00 0x14 give 20, so bytes 4 through 23 are read, clipped
    // to what the file holds.
    const std::size_t length = (std::size_t(static_cast<unsigned char>((*page)[2])) << 8) | static_cast<unsigned char>((*page)[3]);
    std::string serial;
    for (std::size_t i = 4; i < page->size() && i < 4 + length; ++i) {
        const unsigned char c = static_cast<unsigned char>((*page)[i]);
        // Non-printable bytes are dropped before the result is trimmed.
        if (c >= 0x20 && c < 0x7F) serial += char(c);
    }
    return std::string(trimView(serial));
}

std::string diskModel(const SystemFiles& files, HardwareNames& names, const std::string& block) {
    const std::string device = "/sys/block/" + block + "/device";
    std::string model = joinVendorModel(files.firstLine(device + "/vendor"), files.firstLine(device + "/model"));
    // A vendor entry that reads as a hexadecimal id replaces the joined name with the model entry
    // alone.
    if (files.firstLine(device + "/vendor").rfind("0x", 0) == 0) model = files.firstLine(device + "/model"); // virtio ids
    if (model.empty()) model = files.firstLine(device + "/name"); // memory cards
    // Each source is tried only when the ones before it gave nothing.
    if (model.empty()) model = virtioModel(files, names, block);
    return utf8ToAnsi(model);
}

std::string diskSerial(const SystemFiles& files, const std::string& block) {
    for (const std::string& path : {"/sys/block/" + block + "/device/serial", "/sys/block/" + block + "/serial"}) {
        const std::string serial = files.firstLine(path);
        if (!serial.empty()) return utf8ToAnsi(serial);
    }
    // Returned without conversion, since it keeps only printable ASCII bytes.
    return unitSerialPage(files, block);
}

} // namespace

std::vector<PhysicalDisk> readPhysicalDisks(const SystemFiles& files, HardwareNames& names) {
    std::vector<PhysicalDisk> disks;
    for (const std::string& block : files.list("/sys/block")) {
        if (isVirtualOrExcluded(block) || files.firstLine("/sys/block/" + block + "/hidden") == "1") continue;
        const auto sectors = parseDecimal(files.firstLine("/sys/block/" + block + "/size"));
        // The size entry counts 512-byte sectors; an unparsable or zero size, such as an empty
        // card reader, is skipped.
        if (!sectors || *sectors == 0) continue;
        // For example, 1953525168 sectors give 1000204886016 bytes.
        disks.push_back({diskModel(files, names, block), *sectors * 512, diskSerial(files, block)});
    }
    return disks;
}

} // namespace varnolt::platform::linuxbackend

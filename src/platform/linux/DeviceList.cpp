/*
 * Builds the census device list from sysfs and from a PCI scan that the caller made, then derives
 * the Media and Display sub-objects. buildDeviceList appends display and audio controllers from
 * the PCI list, then USB sound cards, connected monitors, mice and keyboards. Each group comes
 * from a helper that reads sysfs files and takes names from HardwareNames. readMedia works only on
 * the finished list, so its index depends on that append order; readDisplay reads the PCI list and
 * the DRM connectors again itself.
 */
#include "platform/linux/DeviceList.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "platform/linux/InputDevices.h"
#include "platform/linux/PciDevices.h"
#include "platform/linux/TextFields.h"
#include "platform/parsers/Edid.h"
#include "shared/Cp1252.h"

namespace varnolt::platform::linuxbackend {

namespace {

// Name is the friendly name when there is one, else the description; a monitor whose EDID has no
// name, for example, is named by its "maker monitor code" text.
TDevice device(std::string className, std::string friendlyName, std::string description, std::string link = {}) {
    TDevice d;
    d.Name = !friendlyName.empty() ? friendlyName : description;
    d.ClassName = std::move(className);
    d.FriendlyName = std::move(friendlyName);
    d.Description = std::move(description);
    d.SymbolicLink = std::move(link);
    return d;
}

TDevice soundCard(std::string name, std::string link) {
    TDevice d = device("MEDIA", "", std::move(name), std::move(link));
    d.DeviceClass = DeviceClassMedia;
    return d;
}

// USB sound cards: the ALSA cards whose device is not on the PCI bus; the USB device's ids are
// found in a parent folder of the card's interface.
void addUsbSoundCards(const SystemFiles& files, HardwareNames& names, std::vector<TDevice>& devices) {
    for (const std::string& card : files.list("/sys/class/sound")) {
        if (card.rfind("card", 0) != 0) continue;
        std::string path = files.resolve("/sys/class/sound/" + card + "/device");
        // A device folder with a class attribute is taken as a PCI device, which buildDeviceList
        // has already listed from the PCI scan.
        if (path.empty() || files.exists(path + "/class")) continue; // PCI cards come from the bus scan
        // Climbs at most three folders from the card's interface toward the USB device that holds
        // idVendor and idProduct. A continue still runs the step to the parent, and the size check
        // stops at the root.
        for (int up = 0; up < 3 && path.size() > 1; ++up, path = parentPath(path)) {
            const std::string vendor = idText(files.firstLine(path + "/idVendor"));
            const std::string product = idText(files.firstLine(path + "/idProduct"));
            if (vendor.empty() || product.empty()) continue;
            std::string name = files.firstLine(path + "/product");
            // The device's own product string takes priority over the usb.ids name.
            if (name.empty()) name = names.usbName(vendor, product);
            devices.push_back(soundCard(utf8ToAnsi(name), path));
            break;
        }
    }
}

std::vector<std::string> connectedConnectors(const SystemFiles& files) {
    std::vector<std::string> connectors;
    for (const std::string& entry : files.list("/sys/class/drm")) {
        // Connector folders are named like "card0-HDMI-A-1"; the bare "card0" folder of the card
        // itself has no dash.
        if (entry.rfind("card", 0) != 0 || entry.find('-') == std::string::npos) continue;
        const std::string path = "/sys/class/drm/" + entry;
        if (files.firstLine(path + "/status") == "connected") connectors.push_back(path);
    }
    return connectors;
}

void addMonitors(const SystemFiles& files, HardwareNames& names, std::vector<TDevice>& devices) {
    for (const std::string& connector : connectedConnectors(files)) {
        const auto edid = files.read(connector + "/edid", 64 * 1024);
        if (!edid) continue;
        const auto identity = ParseEdid(*edid);
        if (!identity) continue;
        std::string maker = names.monitorMaker(identity->MakerId);
        // When the maker name is unknown, the EDID's three-letter id is used instead; only if that
        // is empty too does the generic description apply.
        if (maker.empty()) maker = identity->MakerId;
        char code[8];
        // The product code as four upper-case hexadecimal digits, e.g. 0xA0C4 gives "A0C4".
        std::snprintf(code, sizeof code, "%04X", identity->ProductCode);
        const std::string description = maker.empty() ? "Plug and Play monitor" : utf8ToAnsi(maker) + " monitor " + code;
        devices.push_back(device("Monitor", identity->MonitorName, description, connector));
    }
}

void addInputDevices(const SystemFiles& files, std::vector<TDevice>& devices) {
    const auto inputs = listInputDevices(files);
    // All mice come before all keyboards, so a device flagged as both appears once in each group.
    for (const InputDevice& input : inputs)
        if (input.Mouse) devices.push_back(device("Mouse", input.Name, "Mouse"));
    for (const InputDevice& input : inputs)
        if (input.Keyboard) devices.push_back(device("Keyboard", input.Name, "Keyboard"));
}

std::string pciDeviceName(const PciDevice& pci, HardwareNames& names) {
    return utf8ToAnsi(names.pciName(pci.VendorId, pci.DeviceId));
}

// The size of the largest prefetchable memory window of a PCI device (its "resource" lines: start,
// end and flags in hexadecimal).
std::uint64_t largestPrefetchableWindow(const SystemFiles& files, const std::string& sysfsPath) {
    // Flag bits tested on the third field of each resource line.
    constexpr std::uint64_t kMemory = 0x200, kPrefetch = 0x2000;
    std::uint64_t largest = 0;
    const auto content = files.read(sysfsPath + "/resource", 64 * 1024);
    if (!content) return 0;
    for (std::string_view line : textLines(*content)) {
        const auto fields = blankFields(line);
        if (fields.size() < 3) continue;
        const auto start = parseHex(fields[0]), end = parseHex(fields[1]), flags = parseHex(fields[2]);
        // Lines whose end is not above their start are skipped. Example: start 0xe0000000 and end
        // 0xefffffff give 0x10000000 bytes, which is 256 MiB.
        if (!start || !end || !flags || *end <= *start) continue;
        if ((*flags & kMemory) && (*flags & kPrefetch)) largest = std::max(largest, *end - *start + 1);
    }
    return largest;
}

// Splits at the first separator and cuts the height at its first non-digit, so "1920x1080i" gives
// 1920 and 1080. On failure, width and height keep their previous values.
bool parseResolution(std::string_view text, char separator, std::int32_t& width, std::int32_t& height) {
    const std::size_t at = text.find(separator);
    if (at == std::string_view::npos) return false;
    std::string_view heightText = text.substr(at + 1);
    heightText = heightText.substr(0, heightText.find_first_not_of("0123456789"));
    const auto w = parseDecimal(text.substr(0, at)), h = parseDecimal(heightText);
    if (!w || !h || *w > INT32_MAX || *h > INT32_MAX) return false;
    width = static_cast<std::int32_t>(*w);
    height = static_cast<std::int32_t>(*h);
    return true;
}

} // namespace

std::vector<TDevice> buildDeviceList(const SystemFiles& files, HardwareNames& names,
                                     const std::vector<PciDevice>& pci) {
    std::vector<TDevice> devices;
    for (const PciDevice& d : pci)
        if (isDisplayController(d)) devices.push_back(device("Display", "", pciDeviceName(d, names), d.SysfsPath));
    for (const PciDevice& d : pci)
        if (isAudioController(d)) devices.push_back(soundCard(pciDeviceName(d, names), d.SysfsPath));
    addUsbSoundCards(files, names, devices);
    addMonitors(files, names, devices);
    addInputDevices(files, devices);
    return devices;
}

SystemInfoData::MediaData readMedia(const std::vector<TDevice>& devices) {
    SystemInfoData::MediaData media;
    for (std::size_t i = 0; i < devices.size(); ++i)
        if (devices[i].DeviceClass == DeviceClassMedia) {
            // SoundCardIndex keeps the MediaData default when the list has no MEDIA device.
            media.SoundCardIndex = static_cast<int>(i);
            break;
        }
    return media;
}

SystemInfoData::DisplayData readDisplay(const SystemFiles& files, HardwareNames& names,
                                        const std::vector<PciDevice>& pci) {
    SystemInfoData::DisplayData display;
    // Only the first display controller in PCI order is described.
    for (const PciDevice& d : pci) {
        if (!isDisplayController(d)) continue;
        display.Adapter = pciDeviceName(d, names);
        display.Chipset = d.Driver;
        std::uint64_t memory = parseDecimal(files.firstLine(d.SysfsPath + "/mem_info_vram_total")).value_or(0);
        if (memory == 0) memory = largestPrefetchableWindow(files, d.SysfsPath);
        // Clamped to the largest 32-bit value so the narrowing cast cannot wrap.
        display.Memory = static_cast<std::uint32_t>(std::min<std::uint64_t>(memory, UINT32_MAX));
        break;
    }
    // The first connector whose first listed mode parses wins; the frame buffer's virtual size is
    // read only when none does.
    for (const std::string& connector : connectedConnectors(files))
        if (parseResolution(files.firstLine(connector + "/modes"), 'x', display.HorzRes, display.VertRes)) return display;
    parseResolution(files.firstLine("/sys/class/graphics/fb0/virtual_size"), ',', display.HorzRes, display.VertRes);
    return display;
}

} // namespace varnolt::platform::linuxbackend

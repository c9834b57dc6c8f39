/*
 * Lists the entries of /sys/class/net, reading each one's index, link type and hardware address,
 * and calls an entry physical when its device link resolves. When a HardwareNames is given, a
 * physical adapter is described by its PCI or USB ids or its USB product text. A virtual one is
 * described by sysfs markers, then its uevent DEVTYPE, then its name prefix. Descriptions are
 * converted to Windows-1252, and the result is sorted by interface index.
 */
#include "platform/linux/NetworkInterfaces.h"

#include <algorithm>

#include "platform/linux/TextFields.h"
#include "shared/Cp1252.h"

namespace varnolt::platform::linuxbackend {

namespace {

// Matched against the decimal text of each interface's type file.
constexpr unsigned kLoopbackType = 772; // ARPHRD_LOOPBACK

// "00:0c:29:1a:2b:3c" -> its bytes; empty when the text is not such a list.
std::string addressBytes(std::string_view text) {
    std::string bytes;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(':', start);
        if (end == std::string_view::npos) end = text.size();
        const auto value = parseHex(text.substr(start, end - start));
        // Each colon-separated group must be one or two hex digits no larger than 0xFF. For
        // example, "0c" gives byte 0x0C, while a group such as "100" empties the whole result.
        if (!value || *value > 0xFF || end - start > 2) return {};
        bytes += char(*value);
        start = end + 1;
    }
    return bytes;
}

// Tries the device itself as PCI, then up to two ancestors as USB or PCI, and lastly falls back to
// the driver's name.
std::string physicalDescription(const SystemFiles& files, HardwareNames& names, const std::string& device) {
    // PCI: vendor and device files beside a class file.
    if (files.exists(device + "/class")) {
        const std::string vendor = idText(files.firstLine(device + "/vendor"));
        const std::string id = idText(files.firstLine(device + "/device"));
        if (!vendor.empty() && !id.empty()) return names.pciName(vendor, id);
    }
    // virtio: the PCI device above it. USB: the device above its interface.
    std::string path = device;
    // The climb stops after two levels or once the path is down to the root.
    for (int up = 0; up < 2 && path.size() > 1; ++up) {
        path = parentPath(path);
        const std::string usbVendor = idText(files.firstLine(path + "/idVendor"));
        const std::string usbProduct = idText(files.firstLine(path + "/idProduct"));
        if (!usbVendor.empty() && !usbProduct.empty()) {
            const std::string product = files.firstLine(path + "/product");
            return product.empty() ? names.usbName(usbVendor, usbProduct) : product;
        }
        if (files.exists(path + "/class")) {
            const std::string vendor = idText(files.firstLine(path + "/vendor"));
            const std::string id = idText(files.firstLine(path + "/device"));
            if (!vendor.empty() && !id.empty()) return names.pciName(vendor, id);
        }
    }
    // Takes the last component of the driver link, so a driver named e1000e gives "Network adapter
    // (e1000e)".
    const std::string driver = baseName(files.linkTarget(device + "/driver"));
    return driver.empty() ? "Network adapter" : "Network adapter (" + driver + ")";
}

// Checks run from the most specific sign to the weakest: bridge or bonding folders, then
// tun_flags, then DEVTYPE, then the name. The first hit decides.
std::string virtualKind(const SystemFiles& files, const std::string& name, const std::string& folder) {
    if (files.isDirectory(folder + "/bridge")) return "Bridge";
    if (files.isDirectory(folder + "/bonding")) return "Bonded interface";
    // 0x0002 is the kernel's TAP flag; a tun_flags file without that bit means a TUN device.
    if (const auto tunFlags = parseHex(files.firstLine(folder + "/tun_flags")))
        return (*tunFlags & 0x0002) ? "TAP virtual interface" : "TUN virtual interface";
    std::string devtype;
    // If the file holds several DEVTYPE lines, the last one wins.
    if (const auto uevent = files.read(folder + "/uevent", 64 * 1024))
        for (std::string_view line : textLines(*uevent))
            if (line.substr(0, 8) == "DEVTYPE=") devtype = std::string(line.substr(8));
    if (devtype == "vlan") return "VLAN";
    if (devtype == "wireguard") return "WireGuard tunnel";
    if (devtype == "vxlan") return "VXLAN tunnel";
    if (devtype == "macvlan" || devtype == "macvtap" || devtype == "ipvlan") return devtype + " interface";
    if (!devtype.empty()) return devtype + " interface";
    static const std::pair<const char*, const char*> prefixes[] = {
        {"veth", "Virtual Ethernet"}, {"ifb", "Intermediate functional block"}, {"dummy", "Dummy interface"},
        {"virbr", "Bridge"}, {"docker", "Bridge"}, {"vnet", "TAP virtual interface"}, {"wg", "WireGuard tunnel"},
        {"gre", "GRE tunnel"}, {"sit", "IPv6-in-IPv4 tunnel"}, {"ip6tnl", "IPv6 tunnel"}, {"tunl", "IP-in-IP tunnel"}};
    // The first prefix in table order wins, so "docker0" gives "Bridge" and "wg0" gives "WireGuard
    // tunnel".
    for (const auto& [prefix, kind] : prefixes)
        if (name.rfind(prefix, 0) == 0) return kind;
    return "Virtual network interface";
}

} // namespace

// Splits each unsigned byte into its two nibbles, so 0x0C gives "0C". An empty input gives an
// empty text.
std::string formatMacAddress(std::string_view bytes) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    for (const char byte : bytes) {
        if (!text.empty()) text += '-';
        text += digits[(static_cast<unsigned char>(byte) >> 4) & 0xF];
        text += digits[static_cast<unsigned char>(byte) & 0xF];
    }
    return text;
}

std::vector<NetworkInterface> readNetworkInterfaces(const SystemFiles& files, HardwareNames* names) {
    std::vector<NetworkInterface> interfaces;
    for (const std::string& name : files.list("/sys/class/net")) {
        const std::string folder = "/sys/class/net/" + name;
        // Entries without a readable index are left out.
        const auto index = parseDecimal(files.firstLine(folder + "/ifindex"));
        if (!index) continue;
        NetworkInterface nic;
        nic.Name = name;
        nic.Index = static_cast<unsigned>(*index);
        // An unreadable type counts as zero, so such an interface is not taken for the loopback.
        nic.Loopback = parseDecimal(files.firstLine(folder + "/type")).value_or(0) == kLoopbackType;
        if (!nic.Loopback) nic.HardwareAddress = addressBytes(files.firstLine(folder + "/address"));
        const std::string device = files.resolve(folder + "/device");
        nic.Physical = !nic.Loopback && !device.empty();
        if (names && nic.Physical) nic.Description = utf8ToAnsi(physicalDescription(files, *names, device));
        else if (names && !nic.Loopback) nic.Description = utf8ToAnsi(virtualKind(files, name, folder) + " " + name);
        interfaces.push_back(std::move(nic));
    }
    std::sort(interfaces.begin(), interfaces.end(), [](const auto& a, const auto& b) { return a.Index < b.Index; });
    return interfaces;
}

} // namespace varnolt::platform::linuxbackend

// Feeds arbitrary bytes as the hardware-name databases (pci.ids, usb.ids and pnp.ids all hold the
// input) to their reader. The first seven bytes are the ids looked up: vendor and device as two
// bytes each (written as the four lower-case hexadecimal digits sysfs gives), then a monitor maker's
// three-letter key; the rest is the database. Besides the sanitizers, checks what the reader
// promises: every name is one line (no line feed) without surrounding blanks, and a second lookup gives the same.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/linux/HardwareNames.h"
#include "platform/linux/SystemFiles.h"
#include "support/FuzzFiles.h"

using namespace varnolt::platform::linuxbackend;
using varnolt::fuzz::check;

namespace {

constexpr const char* kDatabase = "/usr/share/hwdata/pci.ids";

// One database file under a private root; usb.ids and pnp.ids are links to it.
const std::string& root() {
    static const std::string folder = [] {
        const std::string made = varnolt::fuzz::scratchFolder("varnolt-fuzz-ids");
        varnolt::fuzz::writeBytes(made + kDatabase, "");
        for (const char* other : {"usb.ids", "pnp.ids"})
            std::filesystem::create_symlink("pci.ids", made + "/usr/share/hwdata/" + other);
        return made;
    }();
    return folder;
}

std::string hexId(const std::uint8_t* bytes) {
    char text[5];
    std::snprintf(text, sizeof text, "%02x%02x", bytes[0], bytes[1]);
    return text;
}

void checkName(const std::string& name) {
    check(name.find('\n') == std::string::npos);
    check(name.empty() || (name.front() != ' ' && name.back() != ' ' && name.front() != '\t' && name.back() != '\t'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 7) return 0;
    const std::string vendor = hexId(data);
    const std::string device = hexId(data + 2);
    const std::string maker(reinterpret_cast<const char*>(data) + 4, 3);
    varnolt::fuzz::writeBytes(root() + kDatabase, std::string_view(reinterpret_cast<const char*>(data) + 7, size - 7));

    const SystemFiles files(root());
    HardwareNames names(files);
    const std::string pci = names.pciName(vendor, device);
    check(!pci.empty() && names.pciName(vendor, device) == pci);  // unknown ids still name the device
    checkName(pci);
    const std::string usb = names.usbName(vendor, device);
    check(!usb.empty());
    checkName(usb);
    const std::string monitor = names.monitorMaker(maker);
    checkName(monitor);
    check(names.monitorMaker(maker) == monitor);
    return 0;
}

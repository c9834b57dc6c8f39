// Feeds arbitrary bytes to the readers of the kernel's attribute files under /sys. A recorded
// machine (tests/linux/fixtures/desktop: PCI and USB devices, disks, network interfaces, monitors,
// processor frequencies, firmware texts) is copied once into a private root folder; each input then
// rewrites some of its attribute files before every reader runs over the tree, and the files are
// put back afterwards. The input is a series of records: one byte picks the file (its top bit
// removes the file instead), one byte gives the length of the new content, then that content (the
// rest of the input when shorter). Besides the sanitizers, checks what the readers promise: PCI ids
// are four lower-case hexadecimal digits, names and descriptions hold no line feed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/linux/CpuFacts.h"
#include "platform/linux/DeviceList.h"
#include "platform/linux/HardwareNames.h"
#include "platform/linux/MachineFacts.h"
#include "platform/linux/NetworkInterfaces.h"
#include "platform/linux/PciDevices.h"
#include "platform/linux/PhysicalDisks.h"
#include "platform/linux/SystemFiles.h"
#include "support/FuzzFiles.h"

using namespace varnolt::platform;
using namespace varnolt::platform::linuxbackend;
using varnolt::fuzz::check;

namespace {

namespace fs = std::filesystem;

std::string readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The copied machine: its root folder and the original content of every attribute file under /sys.
struct RecordedMachine {
    std::string root;
    std::vector<std::string> attributes;          // host paths, in byte order
    std::map<std::string, std::string> originals; // host path -> content
};

const RecordedMachine& machine() {
    static const RecordedMachine recorded = [] {
        RecordedMachine copy;
        copy.root = varnolt::fuzz::scratchFolder("varnolt-fuzz-sys");
        fs::copy(VARNOLT_LINUX_FIXTURE, copy.root, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(copy.root + "/sys"))
            if (entry.is_regular_file() && !entry.is_symlink()) copy.attributes.push_back(entry.path().string());
        std::sort(copy.attributes.begin(), copy.attributes.end());
        for (const std::string& path : copy.attributes) copy.originals[path] = readWhole(path);
        return copy;
    }();
    return recorded;
}

// Applies the input's records; returns the files it touched.
std::vector<std::string> rewriteAttributes(std::string_view input) {
    const RecordedMachine& recorded = machine();
    std::vector<std::string> touched;
    while (input.size() >= 2) {
        const auto pick = static_cast<unsigned char>(input[0]);
        const std::size_t length = std::min<std::size_t>(static_cast<unsigned char>(input[1]), input.size() - 2);
        const std::string& path = recorded.attributes[(pick & 0x7F) % recorded.attributes.size()];
        if (pick & 0x80) fs::remove(path);
        else varnolt::fuzz::writeBytes(path, input.substr(2, length));
        touched.push_back(path);
        input.remove_prefix(2 + length);
    }
    return touched;
}

void restore(const std::vector<std::string>& touched) {
    for (const std::string& path : touched) varnolt::fuzz::writeBytes(path, machine().originals.at(path));
}

bool isOneLine(const std::string& text) { return text.find('\n') == std::string::npos; }

bool isLowerHexId(const std::string& id) {
    return id.size() == 4 && std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

void readEverything(const SystemFiles& files) {
    HardwareNames names(files);
    const std::vector<PciDevice> pci = listPciDevices(files);
    for (const PciDevice& device : pci) check(isLowerHexId(device.VendorId) && isLowerHexId(device.DeviceId));
    const std::vector<TDevice> devices = buildDeviceList(files, names, pci);
    for (const TDevice& device : devices) check(isOneLine(device.Description));
    (void)readMedia(devices);
    check(isOneLine(readDisplay(files, names, pci).Adapter));
    for (const PhysicalDisk& disk : readPhysicalDisks(files, names)) check(isOneLine(disk.Model));
    for (const NetworkInterface& network : readNetworkInterfaces(files, &names)) check(isOneLine(network.Description));
    (void)readCpu(files);
    SystemInfoData::MachineData machineData;
    readSmbios(files, machineData);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> touched =
        rewriteAttributes(std::string_view(reinterpret_cast<const char*>(data), size));
    readEverything(SystemFiles(machine().root));
    restore(touched);
    return 0;
}

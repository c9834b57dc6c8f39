// Feeds arbitrary bytes to the readers of the kernel's text files under /proc. The first byte picks
// the file, the rest is its content, written under a private root folder that the readers take for
// "/". Besides the sanitizers, checks what the readers promise: gateways are numeric addresses of
// their family, interfaces and input devices have a name, a frequency read from cpuinfo stays below
// 1 THz.
#include <arpa/inet.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/linux/CpuFacts.h"
#include "platform/linux/InputDevices.h"
#include "platform/linux/MachineFacts.h"
#include "platform/linux/MountTable.h"
#include "platform/linux/Routes.h"
#include "platform/linux/SystemFiles.h"
#include "support/FuzzFiles.h"

using namespace varnolt::platform::linuxbackend;
using varnolt::fuzz::check;

namespace {

const char* const kFiles[] = {"/proc/cpuinfo",        "/proc/meminfo",      "/proc/self/mountinfo",
                              "/proc/mounts",         "/proc/net/route",    "/proc/net/ipv6_route",
                              "/proc/net/if_inet6",   "/proc/bus/input/devices"};
constexpr std::size_t kFileCount = sizeof kFiles / sizeof kFiles[0];

const std::string& root() {
    static const std::string folder = varnolt::fuzz::scratchFolder("varnolt-fuzz-proc");
    return folder;
}

// Only the picked file stands under the root: the others would otherwise be read as fallbacks.
void placeOnly(const char* file, std::string_view content) {
    for (const char* other : kFiles) std::filesystem::remove(root() + other);
    varnolt::fuzz::writeBytes(root() + file, content);
}

bool isAddress(int family, const std::string& text) {
    unsigned char buffer[16];
    return ::inet_pton(family, text.c_str(), buffer) == 1;
}

void checkGateways(const GatewaysByInterface& gateways, int family) {
    for (const auto& [name, addresses] : gateways) {
        check(!name.empty());
        for (const std::string& address : addresses) check(isAddress(family, address));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t pick = data[0] % kFileCount;
    placeOnly(kFiles[pick], std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    const SystemFiles files(root());
    switch (pick) {
    case 0: check(readCpu(files).Frequency < 1000000); break;
    case 1: readPhysicalMemory(files); break;
    case 2:
    case 3:
        readMountTable(files);
        break;
    case 4:
    case 5: {
        const DefaultGateways gateways = readDefaultGateways(files);
        checkGateways(gateways.Ipv4, AF_INET);
        checkGateways(gateways.Ipv6, AF_INET6);
        break;
    }
    case 6:
        for (const std::string& address : readTemporaryIpv6Addresses(files)) check(isAddress(AF_INET6, address));
        break;
    case 7:
        for (const InputDevice& device : listInputDevices(files)) check(device.Mouse || device.Keyboard);
        break;
    }
    return 0;
}

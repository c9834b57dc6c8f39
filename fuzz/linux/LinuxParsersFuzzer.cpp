// Feeds arbitrary bytes to the parsers of the Linux backend's system files. The first byte picks
// the parser, the rest is the file. Besides the sanitizers, checks what the parsers promise: EDID
// texts are printable ASCII of at most 13 characters, packages always have a name, shares a path.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/linux/DatePicture.h"
#include "platform/linux/InstalledPackages.h"
#include "platform/linux/LocaleSources.h"
#include "platform/linux/Shares.h"
#include "platform/linux/TextFields.h"
#include "platform/parsers/Edid.h"

using namespace varnolt::platform;
using namespace varnolt::platform::linuxbackend;

namespace {

void check(bool condition) {
    if (!condition) __builtin_trap();
}

void checkDescriptorText(const std::string& text) {
    check(text.size() <= 13);
    for (char c : text) check(c >= 0x20 && c < 0x7F);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 7) {
    case 0:
        if (const auto identity = ParseEdid(bytes)) {
            checkDescriptorText(identity->MonitorName);
            checkDescriptorText(identity->SerialText);
            check(identity->MakerId.empty() || identity->MakerId.size() == 3);
        }
        break;
    case 1:
        for (const auto& package : parseDpkgStatus(bytes)) check(!package.Name.empty());
        break;
    case 2:
        for (const auto& share : parseSambaShares(bytes)) check(!share.Path.empty());
        break;
    case 3:
        for (const auto& share : parseNfsExports(bytes)) check(!share.Path.empty() && share.Path.front() == '/');
        break;
    case 4:
        parseAssignments(bytes);
        decodeOctalEscapes(bytes);
        break;
    case 5:
        windowsPicture(bytes);
        windowsDatePicture(bytes);
        break;
    case 6:
        firstLocaleString(bytes, '/');
        firstLocaleString(bytes, '\\');
        break;
    }
    return 0;
}

// Feeds arbitrary bytes to the PE version reader (as the bytes of a workstation's file) and to the
// Office product key decoder (as a DigitalProductID registry value). Neither may read outside the
// bytes, loop without end or fail; the key is always empty or 29 characters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/parsers/ProductKey.h"
#include "platform/parsers/PeVersion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    (void)varnolt::platform::ReadPeFileVersion(bytes);
    const std::string key = varnolt::platform::DecodeProductKey(bytes);
    if (!key.empty() && key.size() != 29) std::abort();
    return 0;
}

#include "platform/win32/answers/BufferText.h"

#include <cstring>

namespace varnolt::platform::win32 {

std::string bufferText(const char* buffer, std::size_t size) {
    const void* nul = std::memchr(buffer, 0, size);
    return std::string(buffer, nul != nullptr ? static_cast<const char*>(nul) - buffer : size);
}

} // namespace varnolt::platform::win32

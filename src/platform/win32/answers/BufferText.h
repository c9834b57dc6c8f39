#pragma once
// Texts that the Windows calls write into fixed-size buffers.
#include <cstddef>
#include <string>

namespace varnolt::platform::win32 {

// The text of a fixed-size ANSI buffer up to its first NUL; the whole buffer when a call filled it
// to the last byte without a terminator.
std::string bufferText(const char* buffer, std::size_t size);
inline std::string bufferText(const std::string& buffer) { return bufferText(buffer.data(), buffer.size()); }

} // namespace varnolt::platform::win32

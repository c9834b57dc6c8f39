/*
 * Converts Windows-1252 text to UTF-16 in two steps: first to UTF-8 with ansiToUtf8, then to
 * UTF-16 with MultiByteToWideChar.
 */
#include "launcher/win32/WideText.h"

#include <windows.h>

#include "shared/Cp1252.h"

namespace varnolt::launcher::win32 {

std::wstring toWide(std::string_view ansi) {
    const std::string utf8 = ansiToUtf8(ansi);
    if (utf8.empty()) return {};
    // Called without a buffer, it answers the number of UTF-16 units to allocate.
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
    return wide;
}

} // namespace varnolt::launcher::win32

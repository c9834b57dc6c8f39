#include "platform/win32/Win32Text.h"

#include <cstring>
#include "platform/win32/WindowsApi.h"

namespace varnolt::platform::win32 {

std::string wideToAnsi(const wchar_t* text, int length) {
    if (text == nullptr) return {};
    if (length < 0) length = static_cast<int>(wcslen(text));
    if (length == 0) return {};
    const int size = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return {};
    std::string ansi(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, length, ansi.data(), size, nullptr, nullptr);
    const std::size_t nul = ansi.find('\0');
    if (nul != std::string::npos) ansi.resize(nul);
    return ansi;
}

} // namespace varnolt::platform::win32

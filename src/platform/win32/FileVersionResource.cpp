/*
 * Reads the fixed version record at the root of a file's version resource. A missing resource, a
 * failed read or a record that is too short gives nullopt instead of an error.
 */
#include "platform/win32/FileVersionResource.h"

#include <vector>
#include "platform/win32/WindowsApi.h"

namespace varnolt::platform::win32 {

std::optional<FileVersion> readFileVersionResource(const std::string& path) {
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &handle);
    if (size == 0) return std::nullopt;
    std::vector<char> block(size);
    if (!GetFileVersionInfoA(path.c_str(), 0, size, block.data())) return std::nullopt;
    void* fixed = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(block.data(), "\\", &fixed, &length) || fixed == nullptr ||
        length < sizeof(VS_FIXEDFILEINFO))
        return std::nullopt;
    const auto& info = *static_cast<const VS_FIXEDFILEINFO*>(fixed);
    // The high and low words of the MS field give the first two numbers, and the LS field gives
    // the last two. A dwFileVersionMS of 0x00050001 starts the version with 5.1.
    return FileVersion{HIWORD(info.dwFileVersionMS), LOWORD(info.dwFileVersionMS), HIWORD(info.dwFileVersionLS),
                       LOWORD(info.dwFileVersionLS)};
}

} // namespace varnolt::platform::win32

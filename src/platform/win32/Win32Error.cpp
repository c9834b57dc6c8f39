/*
 * Builds EOSError messages from Windows error codes. FormatMessageA allocates the system's text,
 * which is copied, freed with LocalFree and trimmed, with "System error N" as the fallback.
 * raiseOSError appends the call and code, so code 5 from CreateFileA ends in "(CreateFileA, code
 * 5)".
 */
#include "platform/win32/Win32Error.h"

#include "platform/win32/WindowsApi.h"

#include "shared/Cp1252.h"
#include "shared/Errors.h"

namespace varnolt::platform::win32 {

std::string systemErrorMessage(unsigned long code) {
    char* buffer = nullptr;
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
        0, reinterpret_cast<char*>(&buffer), 0, nullptr);
    std::string message;
    if (length != 0 && buffer != nullptr) message.assign(buffer, length);
    if (buffer != nullptr) LocalFree(buffer);
    message = trimText(message);
    if (message.empty()) message = "System error " + std::to_string(code);
    return message;
}

void raiseOSError(const char* call, unsigned long code) {
    throw EOSError(systemErrorMessage(code) + " (" + call + ", code " + std::to_string(code) + ")");
}

void raiseLastOSError(const char* call) { raiseOSError(call, GetLastError()); }

} // namespace varnolt::platform::win32

#pragma once
// System failures of the Windows API as EOSError, carrying the system's own message text.
#include <string>

namespace varnolt::platform::win32 {

// The system's message for an error code (FormatMessageA), without its final line break; a code
// without a message gives "System error N".
std::string systemErrorMessage(unsigned long code);

// Raises EOSError: the system's message for `code`, then the failing call in brackets.
[[noreturn]] void raiseOSError(const char* call, unsigned long code);
// The same for GetLastError().
[[noreturn]] void raiseLastOSError(const char* call);

} // namespace varnolt::platform::win32

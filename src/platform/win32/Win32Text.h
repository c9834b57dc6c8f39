#pragma once
// Texts that the Unicode-only calls (network shares, time zone names, firmware) give: converted to
// the system's ANSI code page, as every text of the census is.
#include <string>

namespace varnolt::platform::win32 {

// The UTF-16 text up to its first NUL (or `length` characters when given), in the ANSI code page;
// characters without an ANSI form become '?'.
std::string wideToAnsi(const wchar_t* text, int length = -1);

} // namespace varnolt::platform::win32

#pragma once
// The messages of failed file operations: "Cannot open file "<name>". <reason>". The reason comes
// from the failure's own numbering: an errno of the C library with the generic category (the same
// text on every system), a Windows error code (GetLastError) with the system category. Reading an
// errno as a Windows code gives a wrong text (EACCES, 13, is the Windows code "The data is invalid").
#include <string>
#include <string_view>

namespace varnolt {

// The text of an errno value of the C library.
std::string errnoReason(int error);
// The text of a Windows error code, without its final line break.
std::string windowsErrorReason(unsigned long code);

// "Cannot <action> file "<name>". <reason>"; action is "open", "create", "read", "write" or "replace".
std::string fileErrorMessage(std::string_view action, std::string_view name, std::string_view reason);

} // namespace varnolt

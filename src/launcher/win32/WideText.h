#pragma once
// The launcher's texts are Windows-1252; its window speaks UTF-16.
#include <string>
#include <string_view>

namespace varnolt::launcher::win32 {

std::wstring toWide(std::string_view ansi);

} // namespace varnolt::launcher::win32

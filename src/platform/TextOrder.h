#pragma once
// The order of texts shown to people: the system's own comparison of the user's locale, ignoring
// letter case (CompareString on Windows); elsewhere the same order reproduced for Windows-1252.
#include <string_view>

namespace varnolt::platform {

// <0, 0 or >0.
int LocaleCompareText(std::string_view a, std::string_view b);

} // namespace varnolt::platform

#pragma once
// Texts that come from the host rather than from an inventory: folder and file names, and the
// reasons of failures that name them. On the host they are UTF-8 as a rule, but a name copied from
// an older share may hold Windows-1252 bytes; the outputs need valid UTF-8 either way.
#include <string>
#include <string_view>

namespace varnolt::report {

bool IsValidUtf8(std::string_view text);
// The text itself when it is valid UTF-8, otherwise its bytes read as Windows-1252.
std::string HostTextToUtf8(std::string_view text);

} // namespace varnolt::report

#pragma once
// The base name of the agent's files (<name>.inv, <name>.log) comes from the computer name or the
// first MAC address, which a backend, a profile or a hostile network can supply. It must name a
// file in the output directory and nothing else.
#include <optional>
#include <string>
#include <string_view>

namespace varnolt::agent {

// `name` as a file base name: every character that a Windows file name cannot hold (control
// characters, < > : " / \ | ? *) becomes "_". Nothing when what is left cannot name a file of its
// own: empty, blanks only, "." or "..".
std::optional<std::string> SafeFileBaseName(std::string_view name);

} // namespace varnolt::agent

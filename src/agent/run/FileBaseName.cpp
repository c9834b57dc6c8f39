/*
 * Turns a computer name or MAC address into a file base name that names one file in the output
 * directory.
 */
#include "agent/run/FileBaseName.h"

#include <algorithm>

namespace varnolt::agent {
namespace {

bool barredFromFileNames(char c) {
    return static_cast<unsigned char>(c) < 32 || std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos;
}

} // namespace

std::optional<std::string> SafeFileBaseName(std::string_view name) {
    std::string safe(name);
    std::replace_if(safe.begin(), safe.end(), barredFromFileNames, '_');
    const bool blank = std::all_of(safe.begin(), safe.end(), [](char c) { return c == ' '; });
    // e.g. "a/b" becomes "a_b", while "  " or ".." gives nothing; an empty name counts as blank,
    // since all_of holds on an empty range.
    if (blank || safe == "." || safe == "..") return std::nullopt;
    return safe;
}

} // namespace varnolt::agent

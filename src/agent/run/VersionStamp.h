#pragma once
// The version stamp that begins every error record: the four numbers of the executable's file
// version, each in decimal, joined with no separator (2.7.0.0 gives "2700").
#include <optional>
#include <string>

#include "platform/FileVersion.h"

namespace varnolt::agent {

// Empty when the executable has no version resource.
std::string VersionStamp(const std::optional<platform::FileVersion>& version);

} // namespace varnolt::agent

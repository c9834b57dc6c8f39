#pragma once
// The version numbers of a file's version resource, read by the system's version calls.
#include <optional>
#include <string>

#include "platform/FileVersion.h"

namespace varnolt::platform::win32 {

// GetFileVersionInfoSizeA, GetFileVersionInfoA and VerQueryValueA on the root block: the fixed
// file-information record's version words. nullopt when the file has no version resource or cannot
// be read.
std::optional<FileVersion> readFileVersionResource(const std::string& path);

} // namespace varnolt::platform::win32

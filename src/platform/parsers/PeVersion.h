#pragma once
// The version numbers of a Windows executable or library (PE32 or PE32+ image), read from the bytes
// of the file on any host: the fixed file-information record of its version resource.
//
// The reader follows the DOS header to the PE header, the section table to the resource section,
// the resource directory to the first version resource (first name, first language), and checks the
// fixed record's signature. Every offset and size is checked against the bytes given; a file that is
// not a PE image, is truncated or malformed, or has no version resource gives nullopt, never a read
// outside the bytes.
#include <optional>
#include <string_view>

#include "platform/FileVersion.h"

namespace varnolt::platform {

// The file version (dwFileVersionMS / dwFileVersionLS) of the image held in `fileBytes`; nullopt
// when there is none.
std::optional<varnolt::platform::FileVersion> ReadPeFileVersion(std::string_view fileBytes);

} // namespace varnolt::platform

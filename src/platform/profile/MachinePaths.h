#pragma once
// Where a Windows path of the recorded workstation lies on the host: "C:\Program Files\x.exe" is
// <drives folder>/C/Program Files/x.exe, each component found whatever its letter case
// (Windows-1252 rules; names on the host are UTF-8).
//
// Components are read as Windows reads them: '\' and '/' both separate, "." is skipped, ".." goes up
// one folder but never above the drive's root, trailing dots and blanks are dropped. A path resolves
// only when it names something that exists inside its drive's folder, links followed; anything else
// (no drive letter, UNC paths, characters Windows refuses in names, a link leading out of the drive)
// resolves to nothing.
#include <optional>
#include <string>
#include <string_view>

namespace varnolt::platform::profile {

// The host path of an existing file or folder; nullopt when there is none. An empty drives folder
// holds no drive.
std::optional<std::string> resolveMachinePath(const std::string& drivesFolder, std::string_view windowsPath);

} // namespace varnolt::platform::profile

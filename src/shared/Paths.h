#pragma once
// Path texts. The system's own paths are Windows paths ending in a backslash; on the host, the
// native delimiter applies. Both helpers leave an existing delimiter alone.
#include <string>
#include <string_view>

namespace varnolt {

#ifdef _WIN32
inline constexpr char kPathDelimiter = '\\';
#else
inline constexpr char kPathDelimiter = '/';
#endif

// Appends the host's path delimiter unless the text already ends with '/' or '\'.
std::string includeTrailingPathDelimiter(std::string_view path);
// Appends a backslash unless the text already ends with one (Windows paths on any host).
std::string includeTrailingBackslash(std::string_view path);
// The folder part of a path, delimiter included ("C:\a\b.exe" -> "C:\a\"); empty when there is none.
std::string extractFilePath(std::string_view path);
// The file name part of a path ("C:\a\b.exe" -> "b.exe").
std::string extractFileName(std::string_view path);
// Replaces the extension of the file name part (".exe" -> ".ini"); adds it when there is none.
std::string changeFileExt(std::string_view path, std::string_view extension);

} // namespace varnolt

/*
 * Splits and joins paths as text, without touching the disk, treating '/' and '\' as folder
 * delimiters and ':' as the end of a drive prefix.
 */
#include "shared/Paths.h"

namespace varnolt {
namespace {

bool isDelimiter(char c) { return c == '/' || c == '\\'; }

std::size_t fileNameStart(std::string_view path) {
    // With no delimiter the whole path is the name; e.g. "C:a.txt" splits after the ':' into "C:"
    // and "a.txt".
    const std::size_t pos = path.find_last_of("/\\:");
    return pos == std::string_view::npos ? 0 : pos + 1;
}

} // namespace

std::string includeTrailingPathDelimiter(std::string_view path) {
    std::string out(path);
    // An empty path also gets the delimiter, so "" becomes kPathDelimiter alone; a path already
    // ending in either delimiter is left as it is.
    if (out.empty() || !isDelimiter(out.back())) out += kPathDelimiter;
    return out;
}

std::string includeTrailingBackslash(std::string_view path) {
    std::string out(path);
    if (out.empty() || out.back() != '\\') out += '\\';
    return out;
}

std::string extractFilePath(std::string_view path) {
    return std::string(path.substr(0, fileNameStart(path)));
}

std::string extractFileName(std::string_view path) {
    return std::string(path.substr(fileNameStart(path)));
}

std::string changeFileExt(std::string_view path, std::string_view extension) {
    const std::size_t nameStart = fileNameStart(path);
    const std::size_t dot = path.rfind('.');
    // A dot before the name's start belongs to a folder, so the extension is appended instead:
    // "dir.v2/file" with ".txt" gives "dir.v2/file.txt".
    const std::size_t stem = (dot == std::string_view::npos || dot < nameStart) ? path.size() : dot;
    return std::string(path.substr(0, stem)) + std::string(extension);
}

} // namespace varnolt

#include "shared/FileNames.h"

#include "shared/Cp1252.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace varnolt {
namespace {

namespace fs = std::filesystem;

bool existsAsWritten(const std::string& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found && !error;
}

bool sameFileName(const std::string& onDisk, const std::string& wanted) {
    return sameText(onDisk, wanted) || sameText(utf8ToAnsi(onDisk), utf8ToAnsi(wanted));
}

// The folder's entry named like `name` ignoring letter case; empty when there is none.
std::string matchInFolder(const std::string& folder, const std::string& name) {
    std::error_code error;
    fs::directory_iterator entries(folder.empty() ? "." : folder, error);
    if (error) return {};
    std::vector<std::string> matches;
    for (const auto& entry : entries) {
        std::string entryName = entry.path().filename().string();
        if (sameFileName(entryName, name)) matches.push_back(std::move(entryName));
    }
    if (matches.empty()) return {};
    return *std::min_element(matches.begin(), matches.end());
}

} // namespace

std::string findFileIgnoringCase(const std::string& path) {
    if (path.empty() || existsAsWritten(path)) return path;
    std::size_t start = 0;
    while (start < path.size() && path[start] == '/') ++start;
    std::string resolved = path.substr(0, start);
    while (start < path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string component = path.substr(start, end - start);
        const std::string candidate = resolved + component;
        const bool asWritten = component.empty() || component == "." || component == ".." ||
                               existsAsWritten(candidate);
        const std::string found = asWritten ? component : matchInFolder(resolved, component);
        if (!asWritten && found.empty()) return resolved + path.substr(start);
        resolved += found;
        if (end < path.size()) resolved += '/';
        start = end + 1;
    }
    return resolved;
}

} // namespace varnolt

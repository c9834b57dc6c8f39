/*
 * Turns a Windows path of the recorded workstation into a host path below the drives folder.
 * resolveMachinePath checks for a drive letter and a colon. normalizedComponents then splits and
 * normalizes the rest. Each component is appended under the drive's subfolder, and
 * findFileIgnoringCase matches letter case. liesInside finally compares canonical paths, so a link
 * that leads out of the drive resolves to nothing.
 */
#include "platform/profile/MachinePaths.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "shared/Cp1252.h"
#include "shared/FileNames.h"

namespace varnolt::platform::profile {
namespace {

namespace fs = std::filesystem;

bool isDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Both '\' and '/' never reach this test, since they separate components; everything below 32
// counts as a control byte.
bool isForbiddenInName(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 32 || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|';
}

// The components below the drive's root after "." and ".." are applied; nullopt when a component
// holds a character that Windows refuses.
std::optional<std::vector<std::string>> normalizedComponents(std::string_view rest) {
    std::vector<std::string> components;
    std::size_t start = 0;
    // The `<=` lets the text after the last separator, or a path with none, become a component.
    // "\..\x." gives "", then ".." with nothing to pop, then "x": one component.
    while (start <= rest.size()) {
        std::size_t end = rest.find_first_of("\\/", start);
        if (end == std::string_view::npos) end = rest.size();
        std::string component(rest.substr(start, end - start));
        start = end + 1;
        if (component == "..") {
            if (!components.empty()) components.pop_back();
            continue;
        }
        while (!component.empty() && (component.back() == '.' || component.back() == ' ')) component.pop_back();
        if (component.empty()) continue;
        for (const char c : component)
            if (isForbiddenInName(c)) return std::nullopt;
        components.push_back(std::move(component));
    }
    return components;
}

bool liesInside(const fs::path& root, const fs::path& candidate) {
    std::error_code error;
    const fs::path realRoot = fs::canonical(root, error);
    if (error) return false;
    const fs::path realCandidate = fs::canonical(candidate, error);
    if (error) return false;
    auto rootPart = realRoot.begin();
    // The comparison runs part by part, so "/d/C" is not taken to contain "/d/CX/y" the way a
    // string prefix test would.
    auto candidatePart = realCandidate.begin();
    for (; rootPart != realRoot.end(); ++rootPart, ++candidatePart)
        if (candidatePart == realCandidate.end() || *candidatePart != *rootPart) return false;
    return true;
}

} // namespace

std::optional<std::string> resolveMachinePath(const std::string& drivesFolder, std::string_view windowsPath) {
    if (drivesFolder.empty() || windowsPath.size() < 2 || !isDriveLetter(windowsPath[0]) || windowsPath[1] != ':')
        return std::nullopt;
    const auto components = normalizedComponents(windowsPath.substr(2));
    if (!components) return std::nullopt;

    // The drive subfolder is looked up by its upper-case letter, with case ignored, so "c:\x"
    // finds drives/C.
    const std::string driveRoot =
        findFileIgnoringCase((fs::path(drivesFolder) / std::string(1, ansiUpperChar(windowsPath[0]))).string());
    std::error_code error;
    if (!fs::is_directory(driveRoot, error)) return std::nullopt;

    fs::path wanted(driveRoot);
    for (const auto& component : *components) wanted /= ansiToUtf8(component);
    const std::string found = findFileIgnoringCase(wanted.string());
    if (!fs::exists(found, error) || !liesInside(driveRoot, found)) return std::nullopt;
    return found;
}

} // namespace varnolt::platform::profile

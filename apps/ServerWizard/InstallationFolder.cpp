/*
 * Finds the wizard's installation folder by looking for Version.ini: first in the program's own
 * folder, then in "../share/varnolt/" beside it. If neither holds the marker, the program's own
 * folder is returned.
 */
#include "InstallationFolder.h"

#include "shared/FileNames.h"
#include "shared/Paths.h"

#include <filesystem>

namespace varnolt::serverwizard {
namespace {

// The version marker is what every installation folder holds.
bool holdsVersionMarker(const std::string& folder) {
    std::error_code error;
    // The marker's name may differ in case. The error_code keeps filesystem errors from throwing,
    // so an unreadable path counts as holding no marker.
    return std::filesystem::is_regular_file(findFileIgnoringCase(folder + "Version.ini"), error);
}

} // namespace

std::string installationFolder(const std::string& programFolder) {
    const std::string own = includeTrailingPathDelimiter(programFolder);
    if (holdsVersionMarker(own)) return own;
    const std::string shared = own + "../share/varnolt/";
    if (holdsVersionMarker(shared)) {
        std::error_code error;
        const std::filesystem::path canonical = std::filesystem::weakly_canonical(shared, error);
        // If weakly_canonical fails, the path is returned with its ".." left in place.
        return error ? shared : includeTrailingPathDelimiter(canonical.string());
    }
    return own;
}

} // namespace varnolt::serverwizard

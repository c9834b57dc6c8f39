// ProfilePlatform::Load: a profile folder into a recorded workstation.
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/parsers/RegFile.h"
#include "platform/profile/MachineJson.h"
#include "platform/profile/ProfilePlatform.h"
#include "shared/Errors.h"
#include "shared/FileErrors.h"
#include "shared/FileNames.h"

namespace varnolt::platform::profile {
namespace {

namespace fs = std::filesystem;

// The bytes are returned unchanged. An open failure reports the errno reason, and bad() after the
// copy means the read itself failed.
std::string readProfileFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open())
        throw EFOpenError(fileErrorMessage("open", path, errnoReason(errno)));
    std::ostringstream bytes;
    bytes << file.rdbuf();
    if (file.bad()) throw EFOpenError("Cannot read file \"" + path + "\"");
    return bytes.str();
}

// Returns the entry of that name whatever its letter case on the host.
std::string inFolder(const std::string& folder, const char* name) {
    return findFileIgnoringCase((fs::path(folder) / name).string());
}

} // namespace

std::unique_ptr<ProfilePlatform> ProfilePlatform::Load(const std::string& profileFolder) {
    std::error_code error;
    if (!fs::is_directory(profileFolder, error))
        throw EFOpenError("Profile folder \"" + profileFolder + "\" does not exist");
    auto platform = std::make_unique<ProfilePlatform>();

    // machine.json is required and parsed first, so a missing or malformed one raises before any
    // other file is touched.
    const std::string machine = inFolder(profileFolder, "machine.json");
    applyMachineJson(readProfileFile(machine), machine, *platform);

    const std::string registry = inFolder(profileFolder, "registry.reg");
    if (fs::exists(registry, error)) {
        // One export is parsed once and applied to both trees. The root argument selects the
        // HKEY_LOCAL_MACHINE keys for registry_ and the HKEY_CURRENT_USER keys for userRegistry_.
        const RegFile exported = loadRegFile(registry);
        applyRegFile(exported, platform->registry_, RegRoot::LocalMachine);
        applyRegFile(exported, platform->userRegistry_, RegRoot::CurrentUser);
    }

    const std::string drives = inFolder(profileFolder, "drives");
    // Without a drives folder DrivesFolder stays empty, which resolveMachinePath treats as holding
    // no drive.
    platform->DrivesFolder = fs::is_directory(drives, error) ? drives : std::string();
    return platform;
}

} // namespace varnolt::platform::profile

// The disk part of the pack: every drive letter (GetLogicalDriveStringsA) with its type
// (GetDriveTypeA); a fixed drive's capacity and free space (GetDiskFreeSpaceExA) and file system
// (GetVolumeInformationA); a network drive's universal name (WNetGetUniversalNameA). A drive that
// does not answer keeps empty facts rather than failing the whole list. Removable and CD-ROM
// drives are never asked for more than their type, so an empty drive brings up nothing.
#include <cstring>
#include <vector>
#include "platform/win32/WindowsApi.h"
#include <winnetwk.h>

#include "platform/win32/PackFacts.h"
#include "platform/win32/Win32Error.h"
#include "platform/win32/Win32Text.h"
#include "shared/Cp1252.h"

namespace varnolt::platform::win32 {

namespace {

DriveType driveTypeOf(UINT type) {
    switch (type) {
    case DRIVE_NO_ROOT_DIR: return DriveType::NoRootDir;
    case DRIVE_REMOVABLE: return DriveType::Removable;
    case DRIVE_FIXED: return DriveType::Fixed;
    case DRIVE_REMOTE: return DriveType::Remote;
    case DRIVE_CDROM: return DriveType::CDROM;
    case DRIVE_RAMDISK: return DriveType::RamDisk;
    default: return DriveType::Unknown;
    }
}

std::vector<std::string> driveRoots() {
    const DWORD size = GetLogicalDriveStringsA(0, nullptr);
    if (size == 0) raiseLastOSError("GetLogicalDriveStringsA");
    std::vector<char> buffer(size + 1, '\0');
    if (GetLogicalDriveStringsA(size, buffer.data()) == 0) raiseLastOSError("GetLogicalDriveStringsA");
    std::vector<std::string> roots;
    for (const char* root = buffer.data(); *root != '\0'; root += std::strlen(root) + 1) roots.emplace_back(root);
    return roots;
}

void readSpaceAndFileSystem(const std::string& root, DriveInfo& drive) {
    ULARGE_INTEGER available{}, total{}, free{};
    if (GetDiskFreeSpaceExA(root.c_str(), &available, &total, &free)) {
        drive.Capacity = total.QuadPart;
        drive.FreeSpace = free.QuadPart;
    }
    char fileSystem[MAX_PATH + 1] = {};
    if (GetVolumeInformationA(root.c_str(), nullptr, 0, nullptr, nullptr, nullptr, fileSystem, sizeof fileSystem))
        drive.FileSystem = bufferText(fileSystem, sizeof fileSystem);
}

// The UNC path that a network drive maps; the local form ("Z:") when the provider knows none.
std::string universalName(const std::string& localName) {
    char buffer[1024] = {};
    DWORD size = sizeof buffer;
    if (WNetGetUniversalNameA(localName.c_str(), UNIVERSAL_NAME_INFO_LEVEL, buffer, &size) == NO_ERROR) {
        const auto* info = reinterpret_cast<const UNIVERSAL_NAME_INFOA*>(buffer);
        if (info->lpUniversalName != nullptr) return trimText(info->lpUniversalName);
    }
    return localName;
}

} // namespace

std::vector<DriveInfo> readLogicalDrives() {
    std::vector<DriveInfo> drives;
    for (const std::string& root : driveRoots()) {
        DriveInfo drive;
        drive.Letter = ansiUpperChar(root.front());
        drive.Type = driveTypeOf(GetDriveTypeA(root.c_str()));
        if (drive.Type == DriveType::Fixed || drive.Type == DriveType::RamDisk) readSpaceAndFileSystem(root, drive);
        // A network drive's sizes are not asked: a lost connection would hold the census for the
        // network's time-out, for facts that the census does not use.
        if (drive.Type == DriveType::Remote) drive.UniversalName = universalName(root.substr(0, 2));
        drives.push_back(std::move(drive));
    }
    return drives;
}

} // namespace varnolt::platform::win32

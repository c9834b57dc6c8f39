// The disk part of the pack: every drive letter (GetLogicalDriveStringsA) with its type
// (GetDriveTypeA), then the questions its type allows: capacity and free space
// (GetDiskFreeSpaceExA) and file system (GetVolumeInformationA), or a network drive's universal name
// (WNetGetUniversalNameA). What is asked of which drive, and what the answers make, is in
// answers/DriveAnswers.cpp.
#include <vector>
#include "platform/win32/WindowsApi.h"
#include <winnetwk.h>

#include "platform/win32/PackFacts.h"
#include "platform/win32/Win32Error.h"
#include "platform/win32/answers/DriveAnswers.h"

namespace varnolt::platform::win32 {

namespace {

static_assert(kDriveUnknown == DRIVE_UNKNOWN && kDriveNoRootDir == DRIVE_NO_ROOT_DIR &&
              kDriveRemovable == DRIVE_REMOVABLE && kDriveFixed == DRIVE_FIXED && kDriveRemote == DRIVE_REMOTE &&
              kDriveCdRom == DRIVE_CDROM && kDriveRamDisk == DRIVE_RAMDISK);

std::string driveRootList() {
    const DWORD size = GetLogicalDriveStringsA(0, nullptr);
    if (size == 0) raiseLastOSError("GetLogicalDriveStringsA");
    std::string list(size + 1, '\0');
    if (GetLogicalDriveStringsA(size, list.data()) == 0) raiseLastOSError("GetLogicalDriveStringsA");
    return list;
}

void askVolumeFacts(DriveAnswer& answer) {
    ULARGE_INTEGER available{}, total{}, free{};
    if (GetDiskFreeSpaceExA(answer.root.c_str(), &available, &total, &free))
        answer.space = DriveAnswer::Space{total.QuadPart, free.QuadPart};
    char fileSystem[MAX_PATH + 1] = {};
    if (GetVolumeInformationA(answer.root.c_str(), nullptr, 0, nullptr, nullptr, nullptr, fileSystem,
                              sizeof fileSystem))
        answer.fileSystemBuffer = std::string(fileSystem, sizeof fileSystem);
}

// The UNC path that a network drive maps, when the provider knows one.
void askUniversalName(DriveAnswer& answer) {
    char buffer[1024] = {};
    DWORD size = sizeof buffer;
    const std::string localName = answer.root.substr(0, 2);
    if (WNetGetUniversalNameA(localName.c_str(), UNIVERSAL_NAME_INFO_LEVEL, buffer, &size) == NO_ERROR) {
        const auto* info = reinterpret_cast<const UNIVERSAL_NAME_INFOA*>(buffer);
        if (info->lpUniversalName != nullptr) answer.universalName = std::string(info->lpUniversalName);
    }
}

} // namespace

std::vector<DriveInfo> readLogicalDrives() {
    std::vector<DriveInfo> drives;
    for (const std::string& root : driveRootsOf(driveRootList())) {
        DriveAnswer answer;
        answer.root = root;
        answer.typeCode = GetDriveTypeA(root.c_str());
        const DriveType type = driveTypeOf(answer.typeCode);
        if (asksVolumeFacts(type)) askVolumeFacts(answer);
        if (asksUniversalName(type)) askUniversalName(answer);
        drives.push_back(driveInfoOf(answer));
    }
    return drives;
}

} // namespace varnolt::platform::win32

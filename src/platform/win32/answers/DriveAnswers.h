#pragma once
// What the drive calls answer, and the drive lines the backend makes of it. LogicalDrives.cpp lists
// the drive roots (GetLogicalDriveStringsA), asks each root's type (GetDriveTypeA), then only the
// questions that `asksVolumeFacts` and `asksUniversalName` allow, and hands the answers here.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/SystemInfo.h"

namespace varnolt::platform::win32 {

// The drive types (DRIVE_…) as GetDriveTypeA reports them.
inline constexpr std::uint32_t kDriveUnknown = 0;
inline constexpr std::uint32_t kDriveNoRootDir = 1;
inline constexpr std::uint32_t kDriveRemovable = 2;
inline constexpr std::uint32_t kDriveFixed = 3;
inline constexpr std::uint32_t kDriveRemote = 4;
inline constexpr std::uint32_t kDriveCdRom = 5;
inline constexpr std::uint32_t kDriveRamDisk = 6;

DriveType driveTypeOf(std::uint32_t code);

// The roots of the list GetLogicalDriveStringsA writes ("A:\", "C:\", each NUL-terminated, the list
// ended by one more NUL). A list cut off without its final NULs keeps the roots it holds.
std::vector<std::string> driveRootsOf(const std::string& list);

// Capacity, free space and file system are asked of fixed drives and RAM disks only: an empty
// removable or CD-ROM drive would bring up the system's "no disk" prompt, and a network drive's
// sizes would hold the census for the network's time-out, for facts that the census does not use.
bool asksVolumeFacts(DriveType type);
// The universal name is asked of network drives only.
bool asksUniversalName(DriveType type);

struct DriveAnswer {
    std::string root;         // "C:\"
    std::uint32_t typeCode = kDriveUnknown;
    struct Space {
        std::uint64_t total = 0;
        std::uint64_t free = 0;
    };
    std::optional<Space> space;                  // GetDiskFreeSpaceExA, when asked and answered
    std::optional<std::string> fileSystemBuffer; // GetVolumeInformationA's file system buffer, when asked and answered
    std::optional<std::string> universalName;    // WNetGetUniversalNameA's lpUniversalName, when it gave one
};

// One drive line. A drive that did not answer keeps empty facts; a network drive without a universal
// name keeps its local form ("Z:").
DriveInfo driveInfoOf(const DriveAnswer& answer);

} // namespace varnolt::platform::win32

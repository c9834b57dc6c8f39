// Logical drives (fixed, CD-ROM, network) and physical disks.
#include "agent/facts/netint.h"
#include "shared/Cp1252.h"

namespace varnolt::agent {
namespace {

using platform::DriveInfo;
using platform::DriveType;

const char* const kCdRomSuffix = "CDROM";

// Whole mebibytes, rounded down, in full 64-bit range.
std::string mebibytes(std::uint64_t bytes) { return std::to_string(bytes >> 20); }

bool isFloppyLetter(char letter) { return letter == 'a' || letter == 'A' || letter == 'b' || letter == 'B'; }

void addDrive(LogicalDriveLists& lists, const std::string& root, const DriveInfo& drive) {
    switch (drive.Type) {
    case DriveType::Fixed:
        lists.DriveRoots.push_back(root);
        lists.DriveSizes.push_back(mebibytes(drive.Capacity));
        lists.DriveFreeSpace.push_back(mebibytes(drive.FreeSpace));
        lists.DriveFileSystems.push_back(drive.FileSystem);
        break;
    case DriveType::CDROM:
        // Empty size, free space and file system keep the four lists aligned.
        lists.DriveRoots.push_back(root + kCdRomSuffix);
        lists.DriveSizes.emplace_back();
        lists.DriveFreeSpace.emplace_back();
        lists.DriveFileSystems.emplace_back();
        break;
    case DriveType::Remote:
        lists.NetworkDriveRoots.push_back(root);
        lists.NetworkDrivePaths.push_back(trimText(drive.UniversalName));
        break;
    default: // removable, RAM disk, unknown: not listed
        break;
    }
}

void assignDriveLists(CensusRecord& record, LogicalDriveLists lists) {
    record.DriveRoots = std::move(lists.DriveRoots);
    record.DriveSizes = std::move(lists.DriveSizes);
    record.DriveFreeSpace = std::move(lists.DriveFreeSpace);
    record.DriveFileSystems = std::move(lists.DriveFileSystems);
    record.NetworkDriveRoots = std::move(lists.NetworkDriveRoots);
    record.NetworkDrivePaths = std::move(lists.NetworkDrivePaths);
}

} // namespace

LogicalDriveLists ListLogicalDrives(CensusContext& ctx) {
    LogicalDriveLists lists;
    auto& disk = ctx.Pack.Disk;
    disk.Refresh();
    for (const char letter : disk.AvailableDisks()) {
        if (isFloppyLetter(letter)) continue;
        const std::string drive{letter, ':'};
        addDrive(lists, drive + "\\", disk.Drive(drive));
    }
    return lists;
}

PhysicalDriveLists ListPhysicalDrives(CensusContext& ctx) {
    auto& storage = ctx.Pack.Storage;
    storage.Refresh();
    PhysicalDriveLists lists;
    for (const platform::PhysicalDisk& disk : storage.PhysicalDevices()) {
        lists.Models.push_back(trimText(disk.Model));
        lists.Sizes.push_back(mebibytes(disk.Size));
        lists.Serials.push_back(trimText(disk.SerialNumber));
    }
    return lists;
}

void CollectDrives(CensusContext& ctx) {
    // The device list read by the monitor, sound, video, mouse, keyboard and modem steps.
    ctx.Pack.Devices.Refresh();
    // A drive list that cannot be read leaves every list empty; the step's record says why.
    assignDriveLists(ctx.Record, {});
    assignDriveLists(ctx.Record, ListLogicalDrives(ctx));
}

void CollectPhysicalDrives(CensusContext& ctx) {
    PhysicalDriveLists lists = ListPhysicalDrives(ctx);
    ctx.Record.PhysicalDrives = std::move(lists.Models);
    ctx.Record.PhysicalDriveSizes = std::move(lists.Sizes);
    ctx.Record.PhysicalDriveSerials = std::move(lists.Serials);
}

} // namespace varnolt::agent

#pragma once
// The census record: what one census run fills and the inventory file stores. Header lines 2 to 17
// are texts, every other item a list. A list that no step filled is empty (the file then holds an
// empty block), which keeps the 25-block layout whatever failed.
#include <string>
#include <vector>

namespace varnolt::inventory {

using TextList = std::vector<std::string>;

struct CensusRecord {
    // Header block, lines 2 to 17 (line 1 is the workstation name of the run).
    std::string CpuSpeed;
    std::string CpuDescription;
    std::string RamSize;
    std::string OsName;
    std::string OsServicePack;
    std::string UserName;
    std::string Mainboard;
    std::string MainboardSerial;
    std::string BiosVersion;
    std::string BiosDate;
    std::string VideoCard;
    std::string VideoMemory;
    std::string ScreenResolution;
    std::string SoundCard;
    std::string Model;
    std::string ModelSerial;
    // Header block, lines 18 to 28.
    TextList OsDetails;

    // Blocks 2 to 25, in file order.
    TextList RamSlotTypes;
    TextList RamSlotSizes;
    TextList RamSlotSpeeds;
    TextList DriveRoots;
    TextList DriveSizes;
    TextList DriveFreeSpace;
    TextList DriveFileSystems;
    TextList Monitors;
    TextList NetworkCards;
    TextList IPAddresses;
    TextList MACAddresses;
    TextList Gateways;
    TextList NetworkDriveRoots;
    TextList NetworkDrivePaths;
    TextList ShareNames;
    TextList SharePaths;
    TextList Modems;
    TextList Printers;
    TextList Mice;
    TextList Keyboards;
    TextList Software;
    TextList PhysicalDrives;
    TextList PhysicalDriveSizes;
    TextList PhysicalDriveSerials;
};

} // namespace varnolt::inventory

#include "platform/win32/answers/DriveAnswers.h"

#include "platform/win32/answers/BufferText.h"
#include "shared/Cp1252.h"

namespace varnolt::platform::win32 {

DriveType driveTypeOf(std::uint32_t code) {
    switch (code) {
    case kDriveNoRootDir: return DriveType::NoRootDir;
    case kDriveRemovable: return DriveType::Removable;
    case kDriveFixed: return DriveType::Fixed;
    case kDriveRemote: return DriveType::Remote;
    case kDriveCdRom: return DriveType::CDROM;
    case kDriveRamDisk: return DriveType::RamDisk;
    default: return DriveType::Unknown;
    }
}

std::vector<std::string> driveRootsOf(const std::string& list) {
    std::vector<std::string> roots;
    std::size_t start = 0;
    while (start < list.size() && list[start] != '\0') {
        const std::size_t end = list.find('\0', start);
        roots.push_back(list.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return roots;
}

bool asksVolumeFacts(DriveType type) { return type == DriveType::Fixed || type == DriveType::RamDisk; }

bool asksUniversalName(DriveType type) { return type == DriveType::Remote; }

DriveInfo driveInfoOf(const DriveAnswer& answer) {
    DriveInfo drive;
    drive.Letter = answer.root.empty() ? '\0' : ansiUpperChar(answer.root.front());
    drive.Type = driveTypeOf(answer.typeCode);
    if (answer.space) {
        drive.Capacity = answer.space->total;
        drive.FreeSpace = answer.space->free;
    }
    if (answer.fileSystemBuffer) drive.FileSystem = bufferText(*answer.fileSystemBuffer);
    if (asksUniversalName(drive.Type))
        drive.UniversalName = answer.universalName ? trimText(*answer.universalName) : answer.root.substr(0, 2);
    return drive;
}

} // namespace varnolt::platform::win32

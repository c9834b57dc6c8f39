/*
 * Names the pack's parts and gives the sub-object reads that go beyond one field. All sub-objects
 * share the pack's one SystemInfoData: Refresh has the source rewrite one part of it, and each
 * read first calls BeforeRead with the property name, so a recorded failure raises before any
 * value is returned.
 */
#include "platform/SystemInfo.h"

#include "shared/Cp1252.h"

namespace varnolt::platform {

std::string_view packPartName(PackPart part) {
    switch (part) {
    case PackPart::Network: return "Network";
    case PackPart::Devices: return "Devices";
    case PackPart::CPU: return "CPU";
    case PackPart::Machine: return "Machine";
    case PackPart::Media: return "Media";
    case PackPart::Display: return "Display";
    case PackPart::OperatingSystem: return "OperatingSystem";
    case PackPart::Memory: return "Memory";
    case PackPart::Disk: return "Disk";
    case PackPart::Storage: return "Storage";
    }
    return "";
}

void PackSubObject::Refresh() { pack_.source_.Refresh(part_, pack_.data_); }

const SystemInfoData& PackSubObject::data(std::string_view property) const {
    pack_.source_.BeforeRead(part_, property);
    return pack_.data_;
}

TAdapter TNetworkInfo::Adapter(int index) const {
    const auto& adapters = data("Adapter").Network.Adapters;
    // A negative or too large index gives a default TAdapter with no gateways; the negative test
    // comes before the unsigned cast.
    if (index < 0 || index >= static_cast<int>(adapters.size())) return {};
    return adapters[static_cast<std::size_t>(index)];
}

TDevice TDevicesInfo::Device(int index) const {
    const auto& devices = data("Device").Devices;
    if (index < 0 || index >= static_cast<int>(devices.size())) return {};
    return devices[static_cast<std::size_t>(index)];
}

std::string TDiskInfo::AvailableDisks() const {
    std::string letters;
    for (const auto& drive : data("AvailableDisks").Drives) letters += drive.Letter;
    return letters;
}

DriveInfo TDiskInfo::Drive(std::string_view drive) const {
    // The guarded read comes first, so it can raise even for an empty argument.
    const auto& drives = data("Drive").Drives;
    if (drive.empty()) return {};
    // Only the first character counts, upper-cased to match the stored letters: "c:" finds drive
    // C.
    const char letter = ansiUpperChar(drive.front());
    for (const auto& info : drives)
        if (info.Letter == letter) return info;
    return {};
}

} // namespace varnolt::platform

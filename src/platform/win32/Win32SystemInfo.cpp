#include "platform/win32/Win32SystemInfo.h"

#include "platform/win32/PackFacts.h"

namespace varnolt::platform::win32 {

void Win32SystemInfo::Refresh(PackPart part, SystemInfoData& data) {
    switch (part) {
    case PackPart::Network: data.Network = readNetworkAdapters(); return;
    case PackPart::Devices: data.Devices = readDeviceList(); return;
    case PackPart::CPU: data.CPU = readCpuFacts(registry_); return;
    case PackPart::Machine: data.Machine = readMachineFacts(); return;
    case PackPart::Media: data.Media = readMediaFacts(); return;
    case PackPart::Display: data.Display = readDisplayFacts(registry_); return;
    case PackPart::OperatingSystem:
        data.OperatingSystem = readOperatingSystemFacts(registry_, version_(), versionEx_());
        return;
    case PackPart::Memory: data.Memory = readMemoryFacts(); return;
    case PackPart::Disk: data.Drives = readLogicalDrives(); return;
    case PackPart::Storage: data.Storage = readPhysicalDisks(); return;
    }
}

} // namespace varnolt::platform::win32

#pragma once
// The readers behind each sub-object of the system-information pack, one source file each. Every
// reader replaces its member whole; a call that fails raises EOSError with the system's message,
// except where a reader says that the item is then simply not reported.
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace varnolt::platform::win32 {

// NetworkAdapters.cpp: GetAdaptersInfo (MAC and IP addresses, gateways, adapter descriptions).
SystemInfoData::NetworkData readNetworkAdapters();
// DeviceList.cpp: SetupAPI, every present device of every class.
std::vector<TDevice> readDeviceList();
// CpuFacts.cpp: cpuid, the registry's ~MHz, the processor packages.
SystemInfoData::CpuData readCpuFacts(Registry& registry);
// MachineFacts.cpp: the SMBIOS table ('RSMB') and the logged-on user.
SystemInfoData::MachineData readMachineFacts();
// MediaFacts.cpp: the wave output devices.
SystemInfoData::MediaData readMediaFacts();
// DisplayFacts.cpp: the primary display adapter, its memory and the screen resolution.
SystemInfoData::DisplayData readDisplayFacts(Registry& registry);
// OsFacts.cpp: names and registration (registry), time zone, locale texts.
SystemInfoData::OperatingSystemData readOperatingSystemFacts(Registry& registry, const OsVersion& version,
                                                              const std::optional<OsVersionEx>& versionEx);
// MemoryFacts.cpp: GlobalMemoryStatusEx.
SystemInfoData::MemoryData readMemoryFacts();
// LogicalDrives.cpp: every drive letter with its type, sizes, file system and universal name.
std::vector<DriveInfo> readLogicalDrives();
// PhysicalDisks.cpp: \\.\PhysicalDriveN with the storage and disk queries.
std::vector<PhysicalDisk> readPhysicalDisks();

} // namespace varnolt::platform::win32

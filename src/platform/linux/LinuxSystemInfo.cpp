/*
 * Fills one part of SystemInfoData per Refresh call by dispatching to that part's reader with the
 * shared files, names and host queries. The PCI list and the device list built from it are cached
 * in optionals on first use and reused by the Devices, Media and Display parts.
 */
#include "platform/linux/LinuxSystemInfo.h"

#include "platform/linux/CpuFacts.h"
#include "platform/linux/DeviceList.h"
#include "platform/linux/Drives.h"
#include "platform/linux/MachineFacts.h"
#include "platform/linux/NetworkFacts.h"
#include "platform/linux/OsIdentity.h"
#include "platform/linux/PhysicalDisks.h"
#include "platform/linux/SystemLocale.h"

namespace varnolt::platform::linuxbackend {

const std::vector<PciDevice>& LinuxSystemInfo::pciDevices() {
    // Read once for the object's life; later refreshes see the first reading.
    if (!pciDevices_) pciDevices_ = listPciDevices(files_);
    return *pciDevices_;
}

const std::vector<TDevice>& LinuxSystemInfo::devices() {
    // Calls pciDevices(), so asking for the device list first also fills the PCI cache.
    if (!devices_) devices_ = buildDeviceList(files_, names_, pciDevices());
    return *devices_;
}

void LinuxSystemInfo::Refresh(PackPart part, SystemInfoData& data) {
    switch (part) {
    case PackPart::Network: data.Network = readNetwork(files_, names_, queries_); break;
    // Copies the cached list into the data.
    case PackPart::Devices: data.Devices = devices(); break;
    case PackPart::CPU: data.CPU = readCpu(files_); break;
    case PackPart::Machine:
        // readSmbios fills the machine data first; the login user is set after it.
        readSmbios(files_, data.Machine);
        data.Machine.User = readLoginUser(files_, queries_);
        break;
    case PackPart::Media: data.Media = readMedia(devices()); break;
    case PackPart::Display: data.Display = readDisplay(files_, names_, pciDevices()); break;
    case PackPart::OperatingSystem:
        readOperatingSystem(files_, data.OperatingSystem);
        data.OperatingSystem.LocaleInfo = readSystemLocale(files_);
        break;
    case PackPart::Memory: data.Memory.PhysicalTotal = readPhysicalMemory(files_); break;
    case PackPart::Disk: data.Drives = readDrives(files_, queries_); break;
    case PackPart::Storage: data.Storage = readPhysicalDisks(files_, names_); break;
    }
}

} // namespace varnolt::platform::linuxbackend

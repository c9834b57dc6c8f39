#pragma once
// The Storage sub-object on Linux: the disks of /sys/block with model, size and serial number.
// Left out: virtual block devices (loop, ram, zram, device-mapper dm-, software RAID md, network
// block devices nbd, compressed or memory-backed ones), optical drives (listed as CD-ROM drives),
// floppy drives, hidden devices and empty card readers (size 0).
#include <vector>

#include "platform/SystemInfo.h"
#include "platform/linux/HardwareNames.h"
#include "platform/linux/SystemFiles.h"

namespace varnolt::platform::linuxbackend {

// Model: vendor and model of SCSI and SATA disks (the "ATA" placeholder vendor left out), the model
// of NVMe disks, the name of memory cards, and for virtual machine disks (virtio) the name of their
// PCI device. Serial: the device's serial attribute, else the unit serial number page (SCSI page
// 0x80), readable without root.
std::vector<PhysicalDisk> readPhysicalDisks(const SystemFiles& files, HardwareNames& names);

} // namespace varnolt::platform::linuxbackend

#pragma once
// The pack's device list on Linux, and what the Media and Display sub-objects say about it.
//
// The list holds what the census looks for, in this order: display adapters (PCI class 03, class
// name "Display"), sound cards (PCI audio controllers and USB sound cards, class name "MEDIA" with
// the device class MEDIA), monitors (connected DRM connectors with an EDID, class name "Monitor"),
// then mice ("Mouse") and keyboards ("Keyboard") from the input device list.
#include <vector>

#include "platform/SystemInfo.h"
#include "platform/linux/HardwareNames.h"
#include "platform/linux/PciDevices.h"
#include "platform/linux/SystemFiles.h"

namespace varnolt::platform::linuxbackend {

// `pci`: the machine's PCI devices (listPciDevices), read once for the whole census.
std::vector<TDevice> buildDeviceList(const SystemFiles& files, HardwareNames& names,
                                     const std::vector<PciDevice>& pci);

// SoundCardIndex: the index of the first sound card of the device list, -1 without one.
SystemInfoData::MediaData readMedia(const std::vector<TDevice>& devices);

// Adapter: the first display adapter's name; Chipset: its kernel driver; Memory: the video memory
// that its driver reports (mem_info_vram_total), else the size of its largest prefetchable memory
// window, at most 2 GiB - 1; HorzRes, VertRes: the first mode of the first connected DRM
// connector, else the frame buffer's virtual size.
SystemInfoData::DisplayData readDisplay(const SystemFiles& files, HardwareNames& names,
                                        const std::vector<PciDevice>& pci);

} // namespace varnolt::platform::linuxbackend

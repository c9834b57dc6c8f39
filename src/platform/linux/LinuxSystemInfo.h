#pragma once
// The system-information pack's sources on Linux: each refresh reads its sub-object anew from the
// files under the root folder and the host's library calls, except the PCI devices and the device
// list built from them, which three sub-objects share and which are read once per pack.
#include <optional>
#include <vector>

#include "platform/SystemInfo.h"
#include "platform/linux/HardwareNames.h"
#include "platform/linux/HostQueries.h"
#include "platform/linux/PciDevices.h"
#include "platform/linux/SystemFiles.h"

namespace varnolt::platform::linuxbackend {

class LinuxSystemInfo : public SystemInfoSource {
public:
    LinuxSystemInfo(const SystemFiles& files, HostQueries& queries, HardwareNames& names)
        : files_(files), queries_(queries), names_(names) {}

    void Refresh(PackPart part, SystemInfoData& data) override;

private:
    const std::vector<PciDevice>& pciDevices();
    const std::vector<TDevice>& devices();

    const SystemFiles& files_;
    HostQueries& queries_;
    HardwareNames& names_;
    std::optional<std::vector<PciDevice>> pciDevices_;
    std::optional<std::vector<TDevice>> devices_;
};

} // namespace varnolt::platform::linuxbackend

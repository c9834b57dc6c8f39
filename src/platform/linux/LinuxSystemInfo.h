#pragma once
// The system-information pack's sources on Linux: each refresh reads its sub-object anew from the
// files under the root folder and the host's library calls.
#include "platform/SystemInfo.h"
#include "platform/linux/HardwareNames.h"
#include "platform/linux/HostQueries.h"
#include "platform/linux/SystemFiles.h"

namespace varnolt::platform::linuxbackend {

class LinuxSystemInfo : public SystemInfoSource {
public:
    LinuxSystemInfo(const SystemFiles& files, HostQueries& queries, HardwareNames& names)
        : files_(files), queries_(queries), names_(names) {}

    void Refresh(PackPart part, SystemInfoData& data) override;

private:
    const SystemFiles& files_;
    HostQueries& queries_;
    HardwareNames& names_;
};

} // namespace varnolt::platform::linuxbackend

#pragma once
// The system-information pack of a Windows machine: each refresh re-reads its sub-object through
// the readers of PackFacts.h.
#include <functional>

#include "platform/Platform.h"

namespace varnolt::platform::win32 {

class Win32SystemInfo : public SystemInfoSource {
public:
    // `version` answers the system's version when a reader needs it (the OS names and the edition).
    Win32SystemInfo(Registry& registry, std::function<OsVersion()> version,
                    std::function<std::optional<OsVersionEx>()> versionEx)
        : registry_(registry), version_(std::move(version)), versionEx_(std::move(versionEx)) {}

    void Refresh(PackPart part, SystemInfoData& data) override;

private:
    Registry& registry_;
    std::function<OsVersion()> version_;
    std::function<std::optional<OsVersionEx>()> versionEx_;
};

} // namespace varnolt::platform::win32

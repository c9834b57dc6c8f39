#include "agent/run/VersionStamp.h"

namespace varnolt::agent {

std::string VersionStamp(const std::optional<platform::FileVersion>& version) {
    if (!version) return {};
    return std::to_string(version->Major) + std::to_string(version->Minor) + std::to_string(version->Release) +
           std::to_string(version->Build);
}

} // namespace varnolt::agent

#pragma once
// The mounted file systems of the process's mount namespace, in mount order
// (/proc/self/mountinfo, else /proc/mounts).
#include <string>
#include <vector>

#include "platform/linux/SystemFiles.h"

namespace varnolt::platform::linuxbackend {

struct MountEntry {
    std::string Device;     // "major:minor" of the file system; empty when only /proc/mounts was read
    std::string MountPoint; // escapes decoded
    std::string FsType;     // "ext4", "nfs4", "cifs"
    std::string Source;     // "/dev/sda1", "//server/share", "server:/export"
};

std::vector<MountEntry> readMountTable(const SystemFiles& files);

} // namespace varnolt::platform::linuxbackend

#pragma once
// The shares of this machine: Samba shares (/etc/samba/smb.conf: every section with a path but
// [global] and the printer sections) and NFS exports (/etc/exports and /etc/exports.d/*.exports,
// named by their exported path).
#include <string_view>
#include <vector>

#include "platform/Platform.h"
#include "platform/linux/SystemFiles.h"

namespace varnolt::platform::linuxbackend {

std::vector<ShareEntry> readShares(const SystemFiles& files);

std::vector<ShareEntry> parseSambaShares(std::string_view smbConf);
std::vector<ShareEntry> parseNfsExports(std::string_view exports);

} // namespace varnolt::platform::linuxbackend

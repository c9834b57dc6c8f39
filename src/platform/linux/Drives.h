#pragma once
// The Disk sub-object on Linux: the file systems that a Windows workstation would show as drive
// letters.
//
// How file systems become drives:
// - The root file system is always C: (workstation paths on drive C: name files under "/").
// - Then, in mount order, every other file system on a block device (a disk partition, an optical
//   disc, a memory card) and every network file system (cifs, smb3, smbfs, nfs, nfs4) takes the
//   next free letter, D: to Z:. A file system seen again (bind mounts, the same device or share
//   mounted twice) keeps its first letter; loop devices (disk images, snaps), the firmware's boot
//   partitions (/boot, /boot/efi, /efi) and the kernel's own file systems take none.
// - Then each optical drive that holds no mounted disc takes the next letter, as Windows shows an
//   empty CD-ROM drive.
// Types: optical drives (sr devices, iso9660, udf) are CD-ROMs, network file systems remote
// drives with their share as UNC path (\\server\share), block devices that the kernel marks
// removable are removable, the rest fixed. Size and free space (what an ordinary user may still
// write) are asked for fixed drives only: a network mount that no longer answers could block.
#include <vector>

#include "platform/SystemInfo.h"
#include "platform/linux/HostQueries.h"
#include "platform/linux/SystemFiles.h"

namespace varnolt::platform::linuxbackend {

std::vector<DriveInfo> readDrives(const SystemFiles& files, HostQueries& queries);

// "//server/share/dir" (cifs) or "server:/export/dir" (nfs) -> "\\server\share\dir"; empty when the
// source has neither form.
std::string uncPathOf(const std::string& fsType, const std::string& source);

} // namespace varnolt::platform::linuxbackend

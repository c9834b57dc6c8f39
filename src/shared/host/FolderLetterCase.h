#pragma once
// Whether a folder's file system ignores the letter case of names itself, told from what the host
// reports about the folder. The answer must never be "ignores" for a folder that can hold
// "PC01.log" and "pc01.LOG" as two files: a name would then be taken as absent while it is there in
// another letter case. So only file systems whose folding is certain count:
// - a folder that carries the case-folding attribute (ext4, f2fs, tmpfs: "chattr +F");
// - exFAT, which always folds;
// - FAT (vfat, msdos), unless mounted with strict name checks ("check=s": long names then compare
//   byte for byte) or, for msdos, "nocase".
// Everything else counts as case-sensitive, network shares (CIFS/SMB) and NTFS included: whether
// they fold depends on the server or on mount options, and the client may keep names it saw in one
// letter case only. Reading such a folder costs time, missing a file costs data.
#include <string>
#include <string_view>

namespace varnolt::host {

// The host's answer for `folder` ("" is the current folder): on Windows always true (its file
// systems fold); elsewhere the facts below, read from the folder, decide. A folder that cannot be
// examined counts as case-sensitive.
bool FolderIgnoresLetterCase(const std::string& folder);

enum class FileSystemFamily { Other, Fat, ExFat };

struct FolderCaseFacts {
    bool CaseFoldingAttribute = false; // the folder's own attribute (FS_CASEFOLD_FL)
    FileSystemFamily Family = FileSystemFamily::Other;
    std::string SuperOptions;          // the file system's options as the kernel shows them ("rw,check=s")
};

bool IgnoresLetterCase(const FolderCaseFacts& facts);

// The file system options (the last field) of the mount of device `major`:`minor` in the text of a
// mountinfo table (one mount per line: "36 35 8:1 / /mnt rw,relatime - vfat /dev/sdb1 rw,check=s").
// Empty when no line names that device.
std::string SuperOptionsOfDevice(std::string_view mountInfo, unsigned major, unsigned minor);

} // namespace varnolt::host

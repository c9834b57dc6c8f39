/*
 * Maps the mount table onto Windows drive letters. readDrives first gives the root mount a letter,
 * then walks the other mounts in table order, then lists unmounted optical drives. A
 * LetterSequence and a set of device numbers and sources are shared across those passes, so each
 * file system takes at most one letter. The walk stops early once the letters after Z run out.
 * uncPathOf turns a network source into the path stored on remote drives.
 */
#include "platform/linux/Drives.h"

#include <algorithm>
#include <set>

#include "platform/linux/MountTable.h"
#include "shared/Cp1252.h"

namespace varnolt::platform::linuxbackend {

namespace {

bool isNetworkFs(const std::string& type) {
    return type == "cifs" || type == "smb3" || type == "smbfs" || type == "nfs" || type == "nfs4";
}

bool isOpticalFs(const std::string& type) { return type == "iso9660" || type == "udf"; }

bool isBootPartition(const std::string& mountPoint) {
    return mountPoint == "/boot" || mountPoint == "/boot/efi" || mountPoint == "/efi";
}

// The kernel name of the block device behind "/dev/sda1" ("sda1"); empty for other sources.
std::string blockDeviceName(const SystemFiles& files, const std::string& source) {
    if (source.rfind("/dev/", 0) != 0) return {};
    std::string name = baseName(source);
    // A name under /dev that the kernel knows as a block device is used as is, without resolving
    // the link.
    if (!files.exists("/sys/class/block/" + name)) {
        // "/dev/mapper/root", "/dev/disk/by-uuid/...": links to the kernel's name.
        const std::string target = files.resolve(source);
        name = target.empty() ? std::string() : baseName(target);
        if (!name.empty() && !files.exists("/sys/class/block/" + name)) name.clear();
    }
    return name;
}

// The disk that holds a block device: itself, or the parent of a partition.
std::string diskOf(const SystemFiles& files, const std::string& blockName) {
    const std::string path = files.resolve("/sys/class/block/" + blockName);
    if (path.empty()) return blockName;
    // A partition's sysfs folder sits inside its disk's folder, so the parent's name is the disk,
    // e.g. sda1 gives sda.
    if (files.exists(path + "/partition")) return baseName(parentPath(path));
    return blockName;
}

bool isOpticalDevice(const std::string& name) { return name.rfind("sr", 0) == 0; }

class LetterSequence {
public:
    // Hands out C to Z in order, then 0 on every later call; callers stop as soon as they get 0.
    char next() { return letter_ <= 'Z' ? letter_++ : 0; }

private:
    char letter_ = 'C';
};

} // namespace

std::string uncPathOf(const std::string& fsType, const std::string& source) {
    std::string server, path;
    if (source.rfind("//", 0) == 0) {
        const std::size_t slash = source.find('/', 2);
        // "//srv/share/dir/" gives server "srv" and path "share/dir/"; the trailing slash is
        // stripped below, which gives "\\srv\share\dir".
        server = source.substr(2, slash == std::string::npos ? std::string::npos : slash - 2);
        if (slash != std::string::npos) path = source.substr(slash + 1);
    } else if (fsType.rfind("nfs", 0) == 0) {
        const std::size_t colon = source.rfind(":/");
        if (colon == std::string::npos) return {};
        server = source.substr(0, colon);
        // The last ":/" splits the source, so "[fe80::1]:/export" gives server "fe80::1" without
        // brackets and the path "export".
        if (server.size() > 2 && server.front() == '[' && server.back() == ']') server = server.substr(1, server.size() - 2);
        path = source.substr(colon + 2);
    } else {
        return {};
    }
    if (server.empty()) return {};
    while (!path.empty() && path.back() == '/') path.pop_back();
    std::string unc = "\\\\" + server;
    if (!path.empty()) unc += "\\" + path;
    std::replace(unc.begin(), unc.end(), '/', '\\');
    return utf8ToAnsi(unc);
}

std::vector<DriveInfo> readDrives(const SystemFiles& files, HostQueries& queries) {
    std::vector<DriveInfo> drives;
    LetterSequence letters;
    std::set<std::string> seen; // device numbers and sources already given a letter
    std::set<std::string> mountedOptical;
    const auto mounts = readMountTable(files);

    const auto fixedDrive = [&](char letter, const MountEntry& mount) {
        DriveInfo drive{letter, DriveType::Fixed, 0, 0, utf8ToAnsi(mount.FsType), {}};
        // Only drives built here ask for size and free space; removable, optical and remote drives
        // keep zero.
        if (const auto space = queries.SpaceOf(files.hostPath(mount.MountPoint))) {
            drive.Capacity = space->Capacity;
            drive.FreeSpace = space->Available;
        }
        return drive;
    };

    // Searched from the end, because the last mount on "/" is the one in effect.
    const auto root = std::find_if(mounts.rbegin(), mounts.rend(), [](const MountEntry& m) { return m.MountPoint == "/"; });
    if (root != mounts.rend()) {
        drives.push_back(fixedDrive(letters.next(), *root));
        if (!root->Device.empty()) seen.insert(root->Device);
        seen.insert(root->Source);
    }
    for (const MountEntry& mount : mounts) {
        if (mount.MountPoint == "/" || isBootPartition(mount.MountPoint)) continue;
        // A device number or source already given a letter, as with bind mounts, is skipped before
        // a letter is taken.
        if ((!mount.Device.empty() && seen.count(mount.Device)) || seen.count(mount.Source)) continue;
        if (isNetworkFs(mount.FsType)) {
            const char letter = letters.next();
            if (!letter) break;
            std::string unc = uncPathOf(mount.FsType, mount.Source);
            if (unc.empty()) unc = std::string(1, letter) + ":";
            drives.push_back({letter, DriveType::Remote, 0, 0, utf8ToAnsi(mount.FsType), unc});
        } else {
            const std::string block = blockDeviceName(files, mount.Source);
            // A loop device or a source that is not a block device is skipped before a letter is
            // taken, so no letter is wasted on it.
            if (block.empty() || block.rfind("loop", 0) == 0) continue;
            const char letter = letters.next();
            if (!letter) break;
            const std::string disk = diskOf(files, block);
            if (isOpticalDevice(disk) || isOpticalFs(mount.FsType)) {
                drives.push_back({letter, DriveType::CDROM, 0, 0, utf8ToAnsi(mount.FsType), {}});
                // The disc's drive is remembered so the last pass does not list it again as empty.
                mountedOptical.insert(disk);
            } else if (files.firstLine("/sys/block/" + disk + "/removable") == "1") {
                drives.push_back({letter, DriveType::Removable, 0, 0, utf8ToAnsi(mount.FsType), {}});
            } else {
                drives.push_back(fixedDrive(letter, mount));
            }
        }
        if (!mount.Device.empty()) seen.insert(mount.Device);
        seen.insert(mount.Source);
    }
    // Each sr disk with no mounted disc still takes a letter, with no file system type.
    for (const std::string& disk : files.list("/sys/block")) {
        if (!isOpticalDevice(disk) || mountedOptical.count(disk)) continue;
        const char letter = letters.next();
        if (!letter) break;
        drives.push_back({letter, DriveType::CDROM, 0, 0, {}, {}});
    }
    return drives;
}

} // namespace varnolt::platform::linuxbackend

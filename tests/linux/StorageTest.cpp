// Drive letters from the mount table, and the physical disks of /sys/block.
#include <gtest/gtest.h>

#include "LinuxTestSupport.h"
#include "platform/linux/Drives.h"
#include "platform/linux/HardwareNames.h"
#include "platform/linux/MountTable.h"
#include "platform/linux/PhysicalDisks.h"

namespace varnolt::platform::linuxbackend {
namespace {

using test::FakeHostQueries;
using test::ScratchRoot;

TEST(DrivesTest, TheRecordedDesktopMapsItsFileSystemsToLetters) {
    const std::string root = test::fixtureRoot("desktop");
    SystemFiles files(root);
    FakeHostQueries queries;
    queries.Spaces[root + "/"] = {512110190592ull, 300000000000ull};
    queries.Spaces[root + "/home"] = {400000000000ull, 1048575ull};
    const auto drives = readDrives(files, queries);

    ASSERT_EQ(drives.size(), 6u);
    EXPECT_EQ(drives[0].Letter, 'C'); // the root file system
    EXPECT_EQ(drives[0].Type, DriveType::Fixed);
    EXPECT_EQ(drives[0].Capacity, 512110190592ull);
    EXPECT_EQ(drives[0].FreeSpace, 300000000000ull);
    EXPECT_EQ(drives[0].FileSystem, "ext4");
    // /boot/efi, the snap's loop device, tmpfs and the kernel's file systems take no letter.
    EXPECT_EQ(drives[1].Letter, 'D'); // /home; its bind mount on /srv/partage is the same drive
    EXPECT_EQ(drives[1].Type, DriveType::Fixed);
    EXPECT_EQ(drives[1].FreeSpace, 1048575ull);
    EXPECT_EQ(drives[2].Letter, 'E');
    EXPECT_EQ(drives[2].Type, DriveType::Remote);
    EXPECT_EQ(drives[2].UniversalName, "\\\\nas01.example.lan\\export\\projets");
    EXPECT_EQ(drives[3].Letter, 'F'); // the USB stick
    EXPECT_EQ(drives[3].Type, DriveType::Removable);
    EXPECT_EQ(drives[4].Letter, 'G'); // the same share mounted twice is one drive
    EXPECT_EQ(drives[4].Type, DriveType::Remote);
    EXPECT_EQ(drives[4].UniversalName, "\\\\filesrv\\Compta Commune");
    EXPECT_EQ(drives[5].Letter, 'H'); // the optical drive without a disc
    EXPECT_EQ(drives[5].Type, DriveType::CDROM);
}

TEST(DrivesTest, UncPathsOfNetworkSources) {
    const struct {
        const char* type;
        const char* source;
        const char* unc;
    } cases[] = {
        {"cifs", "//srv01/data", "\\\\srv01\\data"},
        {"smb3", "//srv01/data/sub/dir/", "\\\\srv01\\data\\sub\\dir"},
        {"nfs", "nas:/export/home", "\\\\nas\\export\\home"},
        {"nfs4", "[fd00::5]:/", "\\\\fd00::5"},
        {"nfs4", "nas.example.lan:/", "\\\\nas.example.lan"},
        {"cifs", "//srv01", "\\\\srv01"},
        {"nfs", "no-colon-path", ""},
        {"cifs", "///share", ""},
        {"cifs", "//caf\xC3\xA9/donn\xC3\xA9" "es", "\\\\caf\xE9\\donn\xE9" "es"},
    };
    for (const auto& c : cases) EXPECT_EQ(uncPathOf(c.type, c.source), c.unc) << c.source;
}

TEST(DrivesTest, WithoutMountInfoTheMountsFileIsReadAndAnEmptyRootHasNoDrives) {
    ScratchRoot root;
    SystemFiles files(root.path());
    FakeHostQueries queries;
    EXPECT_TRUE(readDrives(files, queries).empty());

    root.write("/proc/mounts", "overlay / overlay rw,relatime 0 0\nproc /proc proc rw 0 0\n"
                               "//srv/Mes\\040Documents /mnt/docs cifs rw 0 0\nbroken-line\n");
    const auto mounts = readMountTable(files);
    ASSERT_EQ(mounts.size(), 3u);
    EXPECT_EQ(mounts[2].Source, "//srv/Mes Documents");
    const auto drives = readDrives(files, queries);
    ASSERT_EQ(drives.size(), 2u);
    EXPECT_EQ(drives[0].Letter, 'C'); // a container's overlay root is drive C: all the same
    EXPECT_EQ(drives[0].Capacity, 0u); // no answer from statvfs: no size
    EXPECT_EQ(drives[1].UniversalName, "\\\\srv\\Mes Documents");
}

TEST(DrivesTest, LettersEndAtZ) {
    ScratchRoot root;
    std::string table = "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n";
    for (int i = 0; i < 30; ++i)
        table += std::to_string(i + 2) + " 1 0:" + std::to_string(100 + i) + " / /mnt/s" + std::to_string(i) +
                 " rw - cifs //srv/s" + std::to_string(i) + " rw\n";
    root.write("/proc/self/mountinfo", table);
    SystemFiles files(root.path());
    FakeHostQueries queries;
    const auto drives = readDrives(files, queries);
    ASSERT_EQ(drives.size(), 24u);
    EXPECT_EQ(drives.back().Letter, 'Z');
}

TEST(PhysicalDisksTest, TheRecordedDesktopHasItsDisksButNoVirtualOnes) {
    SystemFiles files(test::fixtureRoot("desktop"));
    HardwareNames names(files);
    const auto disks = readPhysicalDisks(files, names);
    ASSERT_EQ(disks.size(), 2u); // loop0, zram0, dm-0 and the empty sr0 are left out
    EXPECT_EQ(disks[0].Model, "SAMSUNG MZVLB512HBJQ-000L7");
    EXPECT_EQ(disks[0].Size, 1000215216ull * 512);
    EXPECT_EQ(disks[0].SerialNumber, "S4ENNX0N812345");
    EXPECT_EQ(disks[1].Model, "SanDisk Ultra Fit");
    EXPECT_EQ(disks[1].SerialNumber, "4C530001230719117302"); // from SCSI page 0x80
}

TEST(PhysicalDisksTest, VirtioDisksAreNamedByTheirPciDeviceAndMalformedPagesIgnored) {
    ScratchRoot root;
    root.write("/sys/devices/pci0000:00/0000:00:02.0/vendor", "0x1af4\n");
    root.write("/sys/devices/pci0000:00/0000:00:02.0/device", "0x1042\n");
    root.write("/sys/devices/pci0000:00/0000:00:02.0/class", "0x018000\n");
    root.write("/sys/devices/pci0000:00/0000:00:02.0/virtio1/vendor", "0x1af4\n");
    root.write("/sys/devices/pci0000:00/0000:00:02.0/virtio1/block/vda/size", "536870912\n");
    root.write("/sys/devices/pci0000:00/0000:00:02.0/virtio1/block/vda/serial", "overlayblk");
    root.link("/sys/devices/pci0000:00/0000:00:02.0/virtio1/block/vda/device", "../../../virtio1");
    root.link("/sys/block/vda", "../devices/pci0000:00/0000:00:02.0/virtio1/block/vda");
    root.write("/usr/share/hwdata/pci.ids", "1af4  Red Hat, Inc.\n\t1042  Virtio 1.0 block device\n");
    root.write("/sys/block/sdz/size", "not a number\n");
    root.write("/sys/block/sdy/size", "100\n");
    root.write("/sys/block/sdy/device/vpd_pg80", std::string("\x00\x80\x00\x40" "AB", 6)); // length beyond the page
    SystemFiles files(root.path());
    HardwareNames names(files);
    const auto disks = readPhysicalDisks(files, names);
    ASSERT_EQ(disks.size(), 2u);
    EXPECT_EQ(disks[0].Model, "");
    EXPECT_EQ(disks[0].SerialNumber, "AB");
    EXPECT_EQ(disks[1].Model, "Red Hat, Inc. Virtio 1.0 block device");
    EXPECT_EQ(disks[1].Size, 536870912ull * 512);
    EXPECT_EQ(disks[1].SerialNumber, "overlayblk");
}

} // namespace
} // namespace varnolt::platform::linuxbackend

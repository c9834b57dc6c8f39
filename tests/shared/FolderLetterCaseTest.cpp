// Which folders count as folding letter case themselves, from what the host reports about them.
#include "shared/host/FolderLetterCase.h"

#include <gtest/gtest.h>

namespace varnolt::host {
namespace {

TEST(IgnoresLetterCase, OnlyFileSystemsWhoseFoldingIsCertain) {
    using F = FileSystemFamily;
    const struct {
        bool attribute;
        FileSystemFamily family;
        const char* options;
        bool folds;
    } cases[] = {
        {true, F::Other, "", true},                    // ext4, f2fs or tmpfs folder with the attribute
        {false, F::Other, "", false},                  // the same file systems without it; CIFS, NTFS, ...
        {false, F::ExFat, "", true},
        {false, F::Fat, "rw,relatime,fmask=0022,codepage=437,iocharset=ascii,shortname=mixed,errors=remount-ro", true},
        {false, F::Fat, "rw,relatime,check=r,utf8", true},
        {false, F::Fat, "rw,relatime,check=s,utf8", false}, // strict: long names compare byte for byte
        {false, F::Fat, "rw,nocase", false},           // msdos keeping the letter case given
        {false, F::Fat, "", false},                    // its mount options could not be read
        {true, F::Fat, "rw,check=s", true},
    };
    for (const auto& c : cases) {
        FolderCaseFacts facts;
        facts.CaseFoldingAttribute = c.attribute;
        facts.Family = c.family;
        facts.SuperOptions = c.options;
        EXPECT_EQ(IgnoresLetterCase(facts), c.folds) << c.attribute << " " << static_cast<int>(c.family) << " " << c.options;
    }
}

TEST(SuperOptionsOfDevice, TakesTheOptionsAfterTheSeparatorOfThatDevice) {
    const char* table =
        "22 1 254:0 / / rw,relatime shared:1 - ext4 /dev/vda rw,errors=remount-ro\n"
        "40 22 8:17 / /media/usb\\040key rw,nosuid shared:20 master:3 - vfat /dev/sdb1 rw,fmask=0022,check=s\n"
        "41 22 8:1 /sub /srv rw - exfat /dev/sda1 rw,iocharset=utf8\n"
        "42 22 0:45 / /mnt rw,relatime - tmpfs tmpfs rw,size=1024k\n";
    EXPECT_EQ(SuperOptionsOfDevice(table, 8, 17), "rw,fmask=0022,check=s");
    EXPECT_EQ(SuperOptionsOfDevice(table, 8, 1), "rw,iocharset=utf8");
    EXPECT_EQ(SuperOptionsOfDevice(table, 254, 0), "rw,errors=remount-ro");
    EXPECT_EQ(SuperOptionsOfDevice(table, 8, 2), "");
    EXPECT_EQ(SuperOptionsOfDevice("", 8, 17), "");
    EXPECT_EQ(SuperOptionsOfDevice("40 22 8:17 / /m rw no separator here\n", 8, 17), "");
}

} // namespace
} // namespace varnolt::host

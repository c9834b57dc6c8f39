// The device list (display adapters, sound cards, monitors, mice, keyboards), Media and Display,
// and the hardware name databases.
#include <gtest/gtest.h>

#include <filesystem>

#include "LinuxTestSupport.h"
#include "platform/linux/DeviceList.h"
#include "platform/linux/HardwareNames.h"
#include "platform/linux/InputDevices.h"
#include "platform/linux/LinuxSystemInfo.h"

namespace varnolt::platform::linuxbackend {
namespace {

using test::ScratchRoot;

// A PCI device of the bus folder: its class code and ids as sysfs writes them.
std::string writePciDevice(const ScratchRoot& root, const std::string& address, const std::string& classCode,
                           const std::string& vendor, const std::string& device) {
    // The address becomes a folder under the scratch root's PCI bus folder. Each id file ends in a
    // newline, so the code under test has to trim it before using the value.
    const std::string folder = "/sys/bus/pci/devices/" + address;
    root.write(folder + "/class", classCode + "\n");
    root.write(folder + "/vendor", vendor + "\n");
    root.write(folder + "/device", device + "\n");
    // The folder is returned so a caller can add more attribute files beside the ids, as the video
    // memory test does with mem_info_vram_total.
    return folder;
}

// The expected rows are grouped by class: display adapters, then sound (the PCI controller before
// the USB card), then monitors, mice and keyboards.
TEST(DeviceListTest, TheRecordedDesktopListsItsDevicesInOrder) {
    SystemFiles files(test::fixtureRoot("desktop"));
    HardwareNames names(files);
    const auto devices = buildDeviceList(files, names, listPciDevices(files));
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Display", "Intel Corporation TigerLake-LP GT2 [Iris Xe Graphics]"},
        {"MEDIA", "Intel Corporation Tiger Lake-LP Smart Sound Technology Audio Controller"},
        {"MEDIA", "C-Media Electronics, Inc. Audio Adapter (Unitek Y-247A)"}, // USB card, by usb.ids
        {"Monitor", "DELL U2419H"},          // its EDID name
        {"Monitor", "BOE monitor 0974"},     // no name descriptor: maker and product code
        {"Mouse", "DELL0B24:00 06CB:CE26 Touchpad"},
        {"Mouse", "Logitech USB Optical Mouse"},
        {"Keyboard", "AT Translated Set 2 keyboard"},
        {"Keyboard", "Logitech K270 Cl\xE9 sans fil"},
    };
    // ASSERT stops the test if the sizes differ, because the loop below reads devices[i] for every
    // expected row.
    ASSERT_EQ(devices.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Streaming the index puts the failing row's position in the failure message.
        EXPECT_EQ(devices[i].ClassName, expected[i].first) << i;
        EXPECT_EQ(devices[i].Name, expected[i].second) << i;
    }
    // Only sound entries carry DeviceClassMedia; the display adapter at index 0 is checked the
    // other way. The sound controller also keeps a non-empty SymbolicLink.
    EXPECT_EQ(devices[1].DeviceClass, DeviceClassMedia);
    EXPECT_FALSE(devices[1].SymbolicLink.empty());
    // A monitor with an EDID name uses it for both Name and FriendlyName. Description joins the
    // maker found from its three-letter code with the product code in hex.
    EXPECT_EQ(devices[3].FriendlyName, "DELL U2419H");
    EXPECT_EQ(devices[3].Description, "Dell Inc. monitor A0C2");
    // Without a name descriptor, FriendlyName stays empty while Name falls back to maker plus
    // product code.
    EXPECT_EQ(devices[4].FriendlyName, "");
    EXPECT_NE(devices[0].DeviceClass, DeviceClassMedia);
}

TEST(DeviceListTest, MediaAndDisplayOfTheRecordedDesktop) {
    SystemFiles files(test::fixtureRoot("desktop"));
    HardwareNames names(files);
    // SoundCardIndex is the list position of the first media entry: 1 here, right after the
    // display adapter.
    EXPECT_EQ(readMedia(buildDeviceList(files, names, listPciDevices(files))).SoundCardIndex, 1);
    const auto display = readDisplay(files, names, listPciDevices(files));
    EXPECT_EQ(display.Adapter, "Intel Corporation TigerLake-LP GT2 [Iris Xe Graphics]");
    EXPECT_EQ(display.Chipset, "i915");
    // 256 << 20 is 268435456 bytes, the size of the adapter's prefetchable memory window.
    EXPECT_EQ(display.Memory, 256 << 20); // the prefetchable window
    EXPECT_EQ(display.HorzRes, 1920);
    EXPECT_EQ(display.VertRes, 1080);
}

// The Devices refresh reads the PCI folder once; deleting it before Media and Display proves those
// parts reuse the stored list.
TEST(DeviceListTest, ThePackReadsThePciDevicesOnceForDevicesMediaAndDisplay) {
    ScratchRoot root;
    writePciDevice(root, "0000:03:00.0", "0x030000", "0x1002", "0x73ff");
    writePciDevice(root, "0000:00:1f.3", "0x040300", "0x8086", "0xa0c8");
    SystemFiles files(root.path());
    HardwareNames names(files);
    test::FakeHostQueries queries;
    LinuxSystemInfo pack(files, queries, names);
    SystemInfoData data;
    pack.Refresh(PackPart::Devices, data);
    std::filesystem::remove_all(root.path() + "/sys/bus/pci"); // read again, they would be gone
    pack.Refresh(PackPart::Media, data);
    pack.Refresh(PackPart::Display, data);
    ASSERT_EQ(data.Devices.size(), 2u);
    // There is no hardware database under the scratch root, so the name is built from the id files
    // with their 0x prefix removed.
    EXPECT_EQ(data.Devices[1].Name, "PCI device 8086:a0c8");
    // In the PCI class codes, 0x0403xx is an audio device, so the second device is the sound card;
    // 0x03xxxx is a display controller, so the first is the adapter.
    EXPECT_EQ(data.Media.SoundCardIndex, 1);
    EXPECT_EQ(data.Display.Adapter, "PCI device 1002:73ff");
}

// In an empty root every source is missing. The results are an empty list, -1 as the "no sound
// card" marker, an empty adapter name and zero resolution.
TEST(DeviceListTest, AMachineWithoutDevicesHasAnEmptyListAndNoSoundCard) {
    ScratchRoot root;
    SystemFiles files(root.path());
    HardwareNames names(files);
    EXPECT_TRUE(buildDeviceList(files, names, listPciDevices(files)).empty());
    EXPECT_EQ(readMedia(buildDeviceList(files, names, listPciDevices(files))).SoundCardIndex, -1);
    const auto display = readDisplay(files, names, listPciDevices(files));
    EXPECT_EQ(display.Adapter, "");
    EXPECT_EQ(display.HorzRes, 0);
}

TEST(DeviceListTest, VideoMemoryAndFrameBufferFallbacks) {
    ScratchRoot root;
    const std::string gpu = writePciDevice(root, "0000:03:00.0", "0x030000", "0x1002", "0x73ff");
    // 8573157376 exceeds the 32-bit Memory field, whose maximum is 4294967295. The value saturates
    // at UINT32_MAX instead of wrapping.
    root.write(gpu + "/mem_info_vram_total", "8573157376\n"); // 8 GiB: more than the field holds
    // Nothing else under the root gives a resolution, so the first frame buffer's virtual_size,
    // "width,height", supplies it.
    root.write("/sys/class/graphics/fb0/virtual_size", "2560,1440\n");
    SystemFiles files(root.path());
    HardwareNames names(files);
    const auto display = readDisplay(files, names, listPciDevices(files));
    EXPECT_EQ(display.Adapter, "PCI device 1002:73ff"); // no hwdata: the ids
    EXPECT_EQ(display.Memory, UINT32_MAX);
    EXPECT_EQ(display.HorzRes, 2560);
    EXPECT_EQ(display.VertRes, 1440);
}

TEST(HardwareNamesTest, DeviceNamesBelongToTheirVendor) {
    SystemFiles files(test::fixtureRoot("desktop"));
    HardwareNames names(files);
    // a0f0 is a Compaq device too, listed first in the database.
    EXPECT_EQ(names.pciName("8086", "a0f0"), "Intel Corporation Wi-Fi 6 AX201");
    // Vendor 8087 is known but has no device a0f0, so the text is the vendor name, "device" and
    // the id. The a0f0 entry under another vendor is not borrowed.
    EXPECT_EQ(names.pciName("8087", "a0f0"), "Intel Corp. device a0f0");
    // 1019 appears only as a subsystem line, which does not count as a device entry, so it falls
    // back like an unknown device.
    EXPECT_EQ(names.pciName("10ec", "1019"), "Realtek Semiconductor Co., Ltd. device 1019"); // a subsystem line
    // An unknown vendor gives the bare "vendor:device" ids.
    EXPECT_EQ(names.pciName("abcd", "0001"), "PCI device abcd:0001");
    EXPECT_EQ(names.usbName("046d", "c52b"), "Logitech, Inc. Unifying Receiver");
    EXPECT_EQ(names.monitorMaker("DEL"), "Dell Inc.");
    EXPECT_EQ(names.monitorMaker("AA"), "");
    // idText drops the 0x prefix from an id that fits four hex digits. 0x10000 needs five digits
    // and "zz" is not hex, so both give empty text.
    EXPECT_EQ(idText("0x8086"), "8086");
    EXPECT_EQ(idText("0x10000"), "");
    EXPECT_EQ(idText("zz"), "");
}

TEST(InputDevicesTest, PowerButtonsAreNoKeyboardsAndTornBlocksAreRead) {
    ScratchRoot root;
    // The sleep button has a kbd handler yet is left out, so that handler alone does not make a
    // keyboard. The garbage line is skipped, the unquoted name is taken as it stands, and the last
    // block counts even without a closing blank line.
    root.write("/proc/bus/input/devices",
               "N: Name=\"Sleep Button\"\nH: Handlers=kbd event1\nB: EV=3\n\n"
               "N: Name=\"Combo\"\nH: Handlers=sysrq kbd mouse2 event9\nB: EV=12001f\n\n"
               "garbage\nN: Name=Unquoted pad\nH: Handlers=mouse3\n"); // no final blank line
    const auto devices = listInputDevices(SystemFiles(root.path()));
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0].Name, "Combo");
    // The Combo block has both a mouse handler and kbd, so it is both mouse and keyboard.
    EXPECT_TRUE(devices[0].Mouse);
    EXPECT_TRUE(devices[0].Keyboard);
    EXPECT_EQ(devices[1].Name, "Unquoted pad");
    EXPECT_FALSE(devices[1].Keyboard);
}

} // namespace
} // namespace varnolt::platform::linuxbackend

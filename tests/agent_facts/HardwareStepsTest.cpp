// Hardware steps read from the pack: devices, sound, video, mainboard and model, network lists,
// user, RAM slots and the family-specific step.
#include "FactsFixture.h"
#include "agent/facts/netint.h"
#include "agent/facts/uMateriel.h"
#include "platform/Registry.h"

namespace varnolt::agent::testing {
namespace {

using platform::TDevice;

// Base for steps that read the device list and the media, display, machine and network sections of
// the pack.
class HardwareSteps : public FactsFixture {
protected:
    // The device list as the drives step leaves it for the device-based steps.
    void setDevices(std::vector<TDevice> devices) {
        platform.PackData.Devices = std::move(devices);
        CollectDrives(ctx);
    }
};

// Order matters: a device-based step run before CollectDrives sees the list as it stood before the
// drives step.
TEST_F(HardwareSteps, DeviceListIsTheOneRefreshedByTheDrivesStep) {
    platform.PackData.Devices = {device("Monitor", "Dell 1905FP")};
    CollectMonitors(ctx);
    EXPECT_TRUE(record.Monitors.empty()); // nothing refreshed the device list yet
    CollectDrives(ctx);
    CollectMonitors(ctx);
    EXPECT_EQ(record.Monitors, TextList{"Dell 1905FP"});
}

// Class names match in any case and names lose spaces and tabs at both ends; the class alone
// decides, so the Display device named "Monitor" is not listed.
TEST_F(HardwareSteps, MonitorsMiceAndKeyboardsFollowTheDeviceNameRule) {
    setDevices({device("monitor", " Dell 1905FP "), device("Monitor", "", " Plug and Play Monitor\t"),
                device("Mouse", "", "PS/2 Compatible Mouse"), device("Keyboard", "Standard 101/102-Key"),
                device("Display", "Monitor"), device("Mouse", "USB Mouse")});
    CollectMonitors(ctx);
    CollectMice(ctx);
    CollectKeyboards(ctx);
    EXPECT_EQ(record.Monitors, (TextList{"Dell 1905FP", "Plug and Play Monitor"}));
    EXPECT_EQ(record.Mice, (TextList{"PS/2 Compatible Mouse", "USB Mouse"}));
    EXPECT_EQ(record.Keyboards, TextList{"Standard 101/102-Key"});
}

// --- Sound card ---------------------------------------------------------------------------------

TDevice mediaDevice(const std::string& name, const std::string& symbolicLink) {
    // The link decides which media devices the no-index fallback may pick.
    TDevice d = device("MEDIA", name);
    d.DeviceClass = platform::DeviceClassMedia;
    d.SymbolicLink = symbolicLink;
    return d;
}

// One sound card case: a label for failure output, the pack's sound card index (-1 for none), the
// wave output names and the expected record.
struct SoundRow {
    const char* what;
    int soundCardIndex;
    std::vector<std::string> waveOut;
    const char* expected;
};

class SoundCardTest : public HardwareSteps, public ::testing::WithParamInterface<SoundRow> {};

TEST_P(SoundCardTest, PrefersTheIndexThenAMediaDeviceWithLinkThenTheFirstWaveOutput) {
    // Positions are 0 PCI bus, 1 Game port without link, 2 SB Live! with link, 3 Second card; the
    // index counts over this whole list, not only media devices.
    setDevices({device("System", "PCI bus"), mediaDevice("Game port", ""), mediaDevice(" SB Live! ", "\\\\?\\pci#1"),
                mediaDevice("Second card", "\\\\?\\pci#2")});
    platform.PackData.Media.SoundCardIndex = GetParam().soundCardIndex;
    platform.PackData.Media.WAVEOut = GetParam().waveOut;
    CollectSoundCard(ctx);
    EXPECT_EQ(record.SoundCard, GetParam().expected) << GetParam().what;
}

// Index 3 picks "Second card"; index -1, and index 9, past the four devices, both fall back to the
// first media device with a link, trimmed; index 0 picks the System device because the class is
// not checked.
INSTANTIATE_TEST_SUITE_P(
    Fallbacks, SoundCardTest,
    ::testing::Values(SoundRow{"index of the pack", 3, {"Wave"}, "Second card"},
                      SoundRow{"no index: first media device with a link", -1, {"Wave"}, "SB Live!"},
                      SoundRow{"index outside the list gives an empty record", 9, {}, "SB Live!"},
                      SoundRow{"index of a device of any class", 0, {}, "PCI bus"}));

// The only media device has no link, so the first wave output name, trimmed, is used and the
// second is ignored.
TEST_F(HardwareSteps, SoundCardFallsBackToTheFirstWaveOutputDevice) {
    setDevices({mediaDevice("Game port", "")});
    platform.PackData.Media.WAVEOut = {" SB Live! Wave Device ", "Modem wave"};
    CollectSoundCard(ctx);
    EXPECT_EQ(record.SoundCard, "SB Live! Wave Device");
}

TEST_F(HardwareSteps, AFailingMediaRefreshLeavesTheSoundCardEmpty) {
    // The record is cleared before the refresh, so a throwing refresh leaves it empty rather than
    // stale.
    record.SoundCard = "old";
    inject("Media.Refresh");
    EXPECT_THROW(CollectSoundCard(ctx), EOSError);
    EXPECT_EQ(record.SoundCard, "");
}

// --- Video --------------------------------------------------------------------------------------

TEST_F(HardwareSteps, VideoCardSkipsMirrorDriversAndTakesTheLastRealDisplay) {
    // A device is skipped as a mirror driver when its name or its description contains "mirror
    // driver" in any case; the fourth device is caught through its description. Of the two real
    // displays the later one, trimmed, wins.
    setDevices({device("Display", "NVIDIA GeForce 6600"), device("DISPLAY", "", "RDP Encoder mirror driver"),
                device("Display", "", " ATI Radeon 9200 "), device("display", "NetMeeting driver", "Mirror Driver")});
    platform.PackData.Display.Adapter = "Adapter";
    CollectVideoCard(ctx);
    EXPECT_EQ(record.VideoCard, "ATI Radeon 9200");
}

// The trimmed adapter text is used when no real display device is left; the chipset only when the
// adapter is empty too.
TEST_F(HardwareSteps, VideoCardFallsBackToTheAdapterThenTheChipset) {
    setDevices({device("Display", "LogMeIn Mirror Driver")});
    platform.PackData.Display.Adapter = " S3 Trio64 ";
    platform.PackData.Display.Chipset = "S3";
    CollectVideoCard(ctx);
    EXPECT_EQ(record.VideoCard, "S3 Trio64");

    record.VideoCard.clear();
    platform.PackData.Display.Adapter = "";
    CollectVideoCard(ctx);
    EXPECT_EQ(record.VideoCard, "S3");
}

TEST_F(HardwareSteps, VideoMemoryInWholeMebibytesAndResolution) {
    // Fields are adapter, chipset, memory in bytes, width and height, read only after
    // pack.Display.Refresh(); 134217728 bytes is exactly 128 MiB.
    platform.PackData.Display = {"", "", 134217728, 1280, 1024};
    pack.Display.Refresh();
    CollectVideoMemory(ctx);
    EXPECT_EQ(record.VideoMemory, "128");
    EXPECT_EQ(record.ScreenResolution, "1280 x 1024");

    platform.PackData.Display = {"", "", 1048575, 1024, 768};
    pack.Display.Refresh();
    CollectVideoMemory(ctx);
    // 1048575 bytes is one byte short of 1 MiB and gives 0, so the value is whole mebibytes
    // rounded down.
    EXPECT_EQ(record.VideoMemory, "0");
    EXPECT_EQ(record.ScreenResolution, "1024 x 768");
}

// The system reports the display memory as a 32-bit unsigned number of bytes: cards of 2 GiB and
// more read in full, up to the 4095 MiB the number can hold.
TEST_F(HardwareSteps, VideoMemoryFromTwoToFourGibibytes) {
    // 0x80000000 bytes is exactly 2048 MiB; 0xFFFFFFFF is 4095.999 MiB and rounds down to 4095.
    const struct {
        std::uint32_t bytes;
        const char* mebibytes;
    } cases[] = {{1048575u, "0"},           {0x7FFFFFFFu, "2047"}, {0x80000000u, "2048"},
                 {0xC0000000u, "3072"},     {0xFFFFFFFFu, "4095"}};
    for (const auto& c : cases) {
        platform.PackData.Display = {"", "", c.bytes, 1024, 768};
        pack.Display.Refresh();
        CollectVideoMemory(ctx);
        EXPECT_EQ(record.VideoMemory, c.mebibytes) << c.bytes;
    }
}

// --- Mainboard and model ------------------------------------------------------------------------

struct BoardRow {
    // Each row sets the same texts in the mainboard and the system fields, so both steps must give
    // the same result.
    const char *model, *version, *maker, *expected;
};

class BoardTextTest : public HardwareSteps, public ::testing::WithParamInterface<BoardRow> {};

TEST_P(BoardTextTest, MainboardAndModelJoinModelVersionAndMaker) {
    auto& smbios = platform.PackData.Machine.SMBIOS;
    smbios.MainBoardModel = smbios.SystemModel = GetParam().model;
    smbios.MainBoardVersion = smbios.SystemVersion = GetParam().version;
    smbios.MainBoardManufacturer = smbios.SystemManufacturer = GetParam().maker;
    pack.Machine.Refresh();
    CollectMainboard(ctx);
    CollectModel(ctx);
    EXPECT_EQ(record.Mainboard, GetParam().expected);
    EXPECT_EQ(record.Model, GetParam().expected);
}

// Parts are trimmed and empty ones dropped with their separator; the maker, when present, goes in
// parentheses, after a space if anything comes before it.
INSTANTIATE_TEST_SUITE_P(Parts, BoardTextTest,
                         ::testing::Values(BoardRow{"M1", "2.0", "Maker", "M1 2.0 (Maker)"},
                                           BoardRow{" M1 ", " ", "Maker ", "M1 (Maker)"},
                                           BoardRow{"", "", "Maker", "(Maker)"},
                                           BoardRow{"", "2.0", "", "2.0"},
                                           BoardRow{"M1", "", "", "M1"}));

TEST_F(HardwareSteps, AFailureAfterTheFirstPartLeavesThatPartInPlace) {
    // The trimmed model part is written to the record before the version is read, so the failing
    // version read leaves "M1" in place.
    platform.PackData.Machine.SMBIOS.MainBoardModel = "M1 ";
    pack.Machine.Refresh();
    inject("Machine.MainBoardVersion");
    EXPECT_THROW(CollectMainboard(ctx), EOSError);
    EXPECT_EQ(record.Mainboard, "M1");
}

TEST_F(HardwareSteps, ModelFallsBackToTheOemData) {
    // With empty SMBIOS system fields the model step falls back to product and maker from this
    // registry key.
    const char* key = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\WindowsUpdate\\OemInfo";
    platform.SetRegistryValue(key, "WbemProduct", platform::regSz("Vectra VL"));
    platform.SetRegistryValue(key, "WbemOem", platform::regSz("HP"));
    pack.Machine.Refresh();
    CollectModel(ctx);
    EXPECT_EQ(record.Model, "Vectra VL (HP)");
}

TEST_F(HardwareSteps, SerialsAreTrimmed) {
    platform.PackData.Machine.SMBIOS.MainBoardSerial = " MB-1 ";
    platform.PackData.Machine.SMBIOS.SystemSerial = "\tSYS-2\r\n";
    pack.Machine.Refresh();
    CollectMainboardSerial(ctx);
    CollectModelSerial(ctx);
    EXPECT_EQ(record.MainboardSerial, "MB-1");
    EXPECT_EQ(record.ModelSerial, "SYS-2");
}

// --- Network lists ------------------------------------------------------------------------------

TEST_F(HardwareSteps, MacAddressesOfThePackAreTheTrimmedTextSplitIntoLines) {
    // The list is joined, trimmed as a whole and split again, so the outer empty lines vanish
    // while the inner one stays; the interface table is not used while the pack has addresses.
    platform.PackData.Network.MACAddresses = {"", " 00-0C-29-1A-2B-3C", "", "00-0C-29-1A-2B-3D ", ""};
    platform.InterfaceTableValue = {{std::string("\x00\x50\x56\x00\x00\x01", 6)}};
    CollectMacAddresses(ctx);
    EXPECT_EQ(record.MACAddresses, (TextList{"00-0C-29-1A-2B-3C", "", "00-0C-29-1A-2B-3D"}));
}

TEST_F(HardwareSteps, WithoutPackMacAddressesTheInterfaceTableIsListed) {
    platform.PackData.Network.MACAddresses = {" ", ""};
    // Pack entries that trim to nothing send the step to the interface table; an entry with an
    // empty address is skipped and the six bytes appear as uppercase hex pairs joined by hyphens.
    platform.InterfaceTableValue = {{""}, {std::string("\x00\x0C\x29\x1A\x2B\x3C", 6)}};
    CollectMacAddresses(ctx);
    EXPECT_EQ(record.MACAddresses, TextList{"00-0C-29-1A-2B-3C"});
}

TEST_F(HardwareSteps, AFailingNetworkRefreshReachesTheMacStep) {
    inject("Network.Refresh");
    EXPECT_THROW(CollectMacAddresses(ctx), EOSError);
}

// The IP and gateway steps read the network section as CollectMacAddresses refreshed it, so that
// step must run first.
TEST_F(HardwareSteps, IpAddressesAndGatewaysReadTheNetworkOfTheMacStep) {
    platform.PackData.Network.IPAddresses = {"192.168.0.12", "10.0.0.5 "};
    // The second adapter has no gateway and the third only blank ones; neither gives an entry.
    platform.PackData.Network.Adapters = {{{"192.168.0.1", "192.168.0.254"}}, {{}}, {{" ", ""}}, {{"10.0.0.1"}}};
    CollectMacAddresses(ctx);
    CollectIPAddresses(ctx);
    CollectGateways(ctx);
    EXPECT_EQ(record.IPAddresses, (TextList{"192.168.0.12", "10.0.0.5"}));
    // Two gateways of one adapter stay one entry, which the file stores as two lines.
    EXPECT_EQ(record.Gateways, (TextList{"192.168.0.1\r\n192.168.0.254", "10.0.0.1"}));
}

// --- User ---------------------------------------------------------------------------------------

TEST_F(HardwareSteps, UserNameFromThePackElseFromTheNetworkProvider) {
    // The trimmed pack user wins over the provider.
    platform.PackData.Machine.User = " jdoe ";
    platform.NetworkUserNameValue = "provider";
    pack.Machine.Refresh();
    CollectUserName(ctx);
    EXPECT_EQ(record.UserName, "jdoe");

    platform.PackData.Machine.User = "";
    pack.Machine.Refresh();
    // The provider answer is cut at its first NUL and trimmed, so " net\0user" gives "net".
    platform.NetworkUserNameValue = std::string(" net\0user", 9);
    CollectUserName(ctx);
    EXPECT_EQ(record.UserName, "net");

    platform.NetworkUserNameValue.reset(); // the provider answers with an error
    CollectUserName(ctx);
    EXPECT_EQ(record.UserName, "");
}

TEST_F(HardwareSteps, AFailingNetworkProviderGivesAnEmptyUserNameAndNoRecord) {
    platform.PackData.Machine.User = "";
    pack.Machine.Refresh();
    platform.NetworkUserNameValue = "provider";
    inject("NetworkUserName");
    // The reader swallows the provider failure and returns an empty name, so the guarded step
    // throws nothing and no error entry is written.
    EXPECT_EQ(ReadNetworkUserName(platform), "");
    ctx.Guarded("ErrUser", [&] { CollectUserName(ctx); });
    EXPECT_EQ(record.UserName, "");
    EXPECT_TRUE(logEntries("PC01").empty());
}

// --- RAM slots ----------------------------------------------------------------------------------

TEST_F(HardwareSteps, RamSlotsFromMemoryModulesNamingTheirTypeBits) {
    auto& smbios = platform.PackData.Machine.SMBIOS;
    // Module fields are size, speed and a type bit set; each set bit gives a name and the names
    // join with commas, so 0x0500 gives "DIMM,SDRAM", 0x0003 "Other,Unknown" and 0 an empty type.
    // Modules win: the memory device is ignored.
    smbios.MemoryModules = {{256, 60, 0x0500}, {128, 70, 0x0000}, {64, 0, 0x0003}};
    smbios.MemoryDevices = {{512, 400, 17}};
    pack.Machine.Refresh();
    CollectRamSlots(ctx);
    EXPECT_EQ(record.RamSlotTypes, (TextList{"DIMM,SDRAM", "", "Other,Unknown"}));
    EXPECT_EQ(record.RamSlotSizes, (TextList{"256", "128", "64"}));
    EXPECT_EQ(record.RamSlotSpeeds, (TextList{"60", "70", "0"}));
}

TEST_F(HardwareSteps, RamSlotsFromMemoryDevicesWhenThereIsNoModule) {
    auto& smbios = platform.PackData.Machine.SMBIOS;
    // Device fields are size, speed and a type code; codes 17, 20 and 1 give DDR, DDR3 and
    // Unknown, while 200 gives an empty type.
    smbios.MemoryDevices = {{512, 400, 17}, {2048, 1333, 20}, {0, 0, 1}, {4096, 2400, 200}};
    pack.Machine.Refresh();
    CollectRamSlots(ctx);
    EXPECT_EQ(record.RamSlotTypes, (TextList{"DDR", "DDR3", "Unknown", ""}));
    EXPECT_EQ(record.RamSlotSizes, (TextList{"512", "2048", "0", "4096"}));
    EXPECT_EQ(record.RamSlotSpeeds, (TextList{"400", "1333", "0", "2400"}));
}

TEST_F(HardwareSteps, RamSlotsStayEmptyWithoutSmbiosMemoryRecords) {
    // The three lists are replaced rather than appended to, so the stale entry is gone when SMBIOS
    // holds no memory records.
    record.RamSlotTypes = {"stale"};
    pack.Machine.Refresh();
    CollectRamSlots(ctx);
    EXPECT_TRUE(record.RamSlotTypes.empty());
    EXPECT_TRUE(record.RamSlotSizes.empty());
    EXPECT_TRUE(record.RamSlotSpeeds.empty());
}

// --- The family-specific step -------------------------------------------------------------------

TEST_F(HardwareSteps, FamilySpecificStepFillsCpuSpeedBiosCardsAndModems) {
    // A frequency of 0 is still written, as "0"; the BIOS version joins vendor and version with a
    // space.
    platform.PackData.CPU.Frequency = 0;
    platform.PackData.Machine.SMBIOS.BIOSVendor = "Phoenix";
    platform.PackData.Machine.SMBIOS.BIOSVersion = "6.00 PG";
    platform.PackData.Machine.BIOS.Date = "06/15/2004";
    platform.PackData.Network.PhysicalAdapters = {"Intel PRO/1000"};
    setDevices({device("Modem", "", "Standard 56000 bps Modem")});
    // Run first, as for the IP and gateway steps, so the network section the physical adapters
    // come from is refreshed.
    CollectMacAddresses(ctx);
    CollectFamilySpecific(ctx);
    EXPECT_EQ(record.CpuSpeed, "0");
    EXPECT_EQ(record.BiosVersion, "Phoenix 6.00 PG");
    EXPECT_EQ(record.BiosDate, "06/15/2004");
    EXPECT_EQ(record.NetworkCards, TextList{"Intel PRO/1000"});
    // Modems come from devices of class Modem under the name rule, here their description.
    EXPECT_EQ(record.Modems, TextList{"Standard 56000 bps Modem"});
    EXPECT_TRUE(runLog().empty());
}

TEST_F(HardwareSteps, FamilySpecificSubStepsAreGuardedEachOnItsOwn) {
    platform.PackData.CPU.Frequency = 2400;
    platform.PackData.Machine.BIOS.Date = "06/15/2004";
    // Each sub-step has its own guard: the CPU speed failure is logged and leaves CpuSpeed empty
    // while the BIOS date is still filled.
    inject("CPU.Frequency", "EOSError", "no counter");
    CollectFamilySpecific(ctx);
    EXPECT_EQ(record.CpuSpeed, "");
    EXPECT_EQ(record.BiosDate, "06/15/2004");
    const auto log = runLog();
    ASSERT_EQ(log.size(), 1u);
    // The entry is the version stamp, the sub-step's message, the exception message, then
    // "Exception Class = " and the class.
    EXPECT_EQ(log.at("ErrCpuSpeed"),
              "2700 Erreur lors de la recherche de la vitesse du processeur no counter Exception Class = EOSError");
}

TEST_F(HardwareSteps, FamilySpecificStepFailsWhenTheMachineRefreshFails) {
    inject("Machine.Refresh");
    // The machine refresh is not guarded inside the step, so its failure reaches the caller.
    EXPECT_THROW(CollectFamilySpecific(ctx), EOSError);
    EXPECT_TRUE(runLog().empty()); // the driver writes "ErrOSSpe"
}

TEST_F(HardwareSteps, FamilySpecificStepOfThe9xFamilyUsesItsOwnProbes) {
    use9xFamily();
    // The 9x probes read the BIOS texts from two addresses of the BIOS area, trimmed, and the
    // network card from the DriverDesc value under the Net class key 0000.
    platform.BiosArea = {{0xFE061, " Award Modular BIOS v4.51PG"}, {0xFFFF5, "07/12/99 "}};
    platform.SetRegistryValue("System\\CurrentControlSet\\Services\\Class\\Net\\0000", "DriverDesc",
                              platform::regSz("NE2000 Compatible"));
    // An empty device list, refreshed by the drives step, leaves the modem list empty.
    setDevices({});
    CollectFamilySpecific(ctx);
    EXPECT_EQ(record.BiosVersion, "Award Modular BIOS v4.51PG");
    EXPECT_EQ(record.BiosDate, "07/12/99");
    EXPECT_EQ(record.NetworkCards, TextList{"NE2000 Compatible"});
    EXPECT_TRUE(record.Modems.empty());
}

} // namespace
} // namespace varnolt::agent::testing

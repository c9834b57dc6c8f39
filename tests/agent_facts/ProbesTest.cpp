// The agent's own probes: identity, MAC addresses, BIOS, CPU, drives, modems and network cards,
// shares and printers.
#include "FactsFixture.h"
#include "agent/facts/netint.h"
#include "platform/Registry.h"

namespace varnolt::agent::testing {
namespace {

using platform::DriveInfo;
using platform::DriveType;

// --- Identity -----------------------------------------------------------------------------------

TEST_F(FactsFixture, WorkstationNameIsCutToFifteenCharactersAndFailuresPropagate) {
    platform.ComputerNameValue = "WORKSTATION-0123456";
    EXPECT_EQ(ReadWorkstationName(platform), "WORKSTATION-012");
    // With the ComputerName call made to fail, the error is not turned into a default name: the
    // EOSError leaves ReadWorkstationName.
    inject("ComputerName");
    EXPECT_THROW(ReadWorkstationName(platform), EOSError);
}

// --- Interface MAC addresses --------------------------------------------------------------------

struct MacRow {
    // Label streamed after a failed comparison, so a failing row can be told apart from the
    // others.
    const char* what;
    // Raw bytes of each interface-table row, one string per row, in table order.
    std::vector<std::string> rawAddresses;
    // The list ListInterfaceMacAddresses should leave behind.
    TextList expected;
};

class InterfaceMacTest : public FactsFixture, public ::testing::WithParamInterface<MacRow> {};

TEST_P(InterfaceMacTest, FormatsEveryRowWithAnAddress) {
    // Each raw string becomes one interface-table row, in the row's order.
    for (const std::string& raw : GetParam().rawAddresses) platform.InterfaceTableValue.push_back({raw});
    // The list starts with a stale entry, so every row also checks that the probe clears it before
    // adding addresses.
    TextList list{"stale"};
    ListInterfaceMacAddresses(platform, list);
    EXPECT_EQ(list, GetParam().expected) << GetParam().what;
}

// Bytes come out as two upper-case hex digits joined by hyphens, lower-case source bytes included
// (\xfe gives FE). An empty address is skipped, equal addresses are both kept, ten bytes are cut
// to the first eight, and a two-byte address gives two groups.
INSTANTIATE_TEST_SUITE_P(
    Rows, InterfaceMacTest,
    ::testing::Values(
        MacRow{"six bytes", {std::string("\x00\x0C\x29\x1A\x2B\x3C", 6)}, {"00-0C-29-1A-2B-3C"}},
        MacRow{"loopback only", {""}, {}},
        MacRow{"duplicates kept, loopback skipped",
               {std::string("\xFF\xfe\x00\x01\x02\x03", 6), "", std::string("\xFF\xfe\x00\x01\x02\x03", 6)},
               {"FF-FE-00-01-02-03", "FF-FE-00-01-02-03"}},
        MacRow{"at most eight bytes", {std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A", 10)},
               {"01-02-03-04-05-06-07-08"}},
        MacRow{"short address", {std::string("\xAB\x00", 2)}, {"AB-00"}}));

TEST_F(FactsFixture, AFailingInterfaceTableGivesAnEmptyListSilently) {
    // A valid six-byte row is set up, so an empty result can only come from the injected table
    // failure.
    platform.InterfaceTableValue = {{std::string("\x00\x0C\x29\x1A\x2B\x3C", 6)}};
    inject("InterfaceTable");
    TextList list{"stale"};
    ListInterfaceMacAddresses(platform, list);
    EXPECT_TRUE(list.empty());
    // The failure is swallowed: the stale entry is gone, no address is listed and the run's log
    // gets no record.
    EXPECT_TRUE(runLog().empty());
}

// --- BIOS, NT family ----------------------------------------------------------------------------

class BiosTest : public FactsFixture {
protected:
    // Registry key under which these tests place SystemBiosDate and SystemBiosVersion.
    const std::string key = "HARDWARE\\DESCRIPTION\\SYSTEM";
    // Refreshes the pack's machine data before each read, so ReadBiosFacts sees the values just
    // set on platform.PackData.
    BiosFacts readNt() {
        pack.Machine.Refresh();
        return ReadBiosFacts(ctx);
    }
};

TEST_F(BiosTest, SmbiosVendorAndVersionThenTheBiosNameString) {
    auto& machine = platform.PackData.Machine;
    machine.SMBIOS.BIOSVendor = "Phoenix ";
    machine.SMBIOS.BIOSVersion = " 6.00 PG";
    machine.BIOS.NameString = "Award";
    machine.BIOS.Date = " 06/15/2004 ";
    BiosFacts bios = readNt();
    // Vendor and version are joined by one space without trimming: "Phoenix " + " " + " 6.00 PG"
    // gives three spaces in the middle. The date, in contrast, is trimmed.
    EXPECT_EQ(bios.Version, "Phoenix   6.00 PG");
    EXPECT_EQ(bios.Date, "06/15/2004");

    // With both SMBIOS fields empty, the version falls back to the BIOS name string.
    machine.SMBIOS.BIOSVendor = machine.SMBIOS.BIOSVersion = "";
    bios = readNt();
    EXPECT_EQ(bios.Version, "Award");
}

TEST_F(BiosTest, RegistryGivesBothWhenThePackHasNeither) {
    platform.SetRegistryValue(key, "SystemBiosDate", platform::regSz(" 07/12/99 "));
    // A multi-string version value: only its first string, trimmed, becomes the version ("DELL -
    // 6"). The second string is dropped.
    platform.SetRegistryValue(key, "SystemBiosVersion", platform::regMultiSz({" DELL - 6 ", "Phoenix ROM BIOS"}));
    // An empty pack date is what sends ReadBiosFacts to the registry.
    platform.PackData.Machine.BIOS.Date = "";
    const BiosFacts bios = readNt();
    EXPECT_EQ(bios.Version, "DELL - 6");
    EXPECT_EQ(bios.Date, "07/12/99");
}

TEST_F(BiosTest, RegistryIsNotAskedWhenThePackHasADate) {
    platform.SetRegistryValue(key, "SystemBiosVersion", platform::regMultiSz({"DELL - 6"}));
    platform.PackData.Machine.BIOS.Date = "06/15/2004";
    // The pack's date is enough to skip the registry, so its version value is never read and
    // Version stays empty.
    const BiosFacts bios = readNt();
    EXPECT_EQ(bios.Version, "");
    EXPECT_EQ(bios.Date, "06/15/2004");
}

TEST_F(BiosTest, MissingVersionValueGivesThePlaceholderAndMissingKeyGivesNothing) {
    // The key exists with a date but no version value. Version then gets the hyphenated
    // placeholder, spelled differently from the 9x probes' "Non disponible".
    platform.SetRegistryValue(key, "SystemBiosDate", platform::regSz("07/12/99"));
    BiosFacts bios = readNt();
    EXPECT_EQ(bios.Version, "Non-Disponible");
    EXPECT_EQ(bios.Date, "07/12/99");

    // Without the key, neither the placeholder nor the date is set: both come back empty.
    platform.registryTree().DeleteKey(key);
    bios = readNt();
    EXPECT_EQ(bios.Version, "");
    EXPECT_EQ(bios.Date, "");
}

TEST_F(BiosTest, VersionValueLongerThan255BytesEmptiesBoth) {
    platform.SetRegistryValue(key, "SystemBiosDate", platform::regSz("07/12/99"));
    // 254 characters plus the terminator make 255 bytes, which is still read in full.
    platform.SetRegistryValue(key, "SystemBiosVersion", platform::regBinary(std::string(254, 'V') + '\0'));
    BiosFacts bios = readNt();
    EXPECT_EQ(bios.Version, std::string(254, 'V'));

    // One more character makes 256 bytes. Both Version and the date, already read, come back
    // empty.
    platform.SetRegistryValue(key, "SystemBiosVersion", platform::regBinary(std::string(255, 'V') + '\0'));
    bios = readNt();
    EXPECT_EQ(bios.Version, "");
    EXPECT_EQ(bios.Date, "");
}

TEST_F(BiosTest, VersionValueWithoutTerminatorIsNotMixedWithThePlaceholder) {
    // Two bytes with no terminator come back exactly as "AB", with no trace of the placeholder.
    platform.SetRegistryValue(key, "SystemBiosVersion", platform::regBinary("AB"));
    EXPECT_EQ(readNt().Version, "AB");
}

TEST_F(BiosTest, AFailingRegistryEmptiesBoth) {
    // A registry failure does not throw here: both facts come back empty.
    inject("Registry");
    const BiosFacts bios = readNt();
    EXPECT_EQ(bios.Version, "");
    EXPECT_EQ(bios.Date, "");
}

// --- BIOS, 95/98/Me family ----------------------------------------------------------------------

TEST_F(BiosTest, The9xFamilyReadsTheBiosAreaWhenThePackHasNothing) {
    use9xFamily();
    // Text at the two offsets of the BIOS area that the fixture maps. These are read only while
    // the pack holds neither value.
    platform.BiosArea = {{0xFE061, "Award Modular BIOS"}, {0xFFFF5, "07/12/99"}};
    pack.Machine.Refresh();
    EXPECT_EQ(ReadBiosVersion9x(ctx), "Award Modular BIOS");
    EXPECT_EQ(ReadBiosDate9x(ctx), "07/12/99");

    // Once the pack has a vendor and a date, those win over the BIOS area.
    platform.PackData.Machine.SMBIOS.BIOSVendor = "Award";
    platform.PackData.Machine.BIOS.Date = "01/01/98";
    pack.Machine.Refresh();
    EXPECT_EQ(ReadBiosVersion9x(ctx), "Award");
    EXPECT_EQ(ReadBiosDate9x(ctx), "01/01/98");
}

TEST_F(BiosTest, AnUnreadableBiosAreaGivesNonDisponible) {
    use9xFamily();
    // Nothing is mapped in the BIOS area, so each read gives the 9x placeholder.
    pack.Machine.Refresh();
    EXPECT_EQ(ReadBiosVersion9x(ctx), "Non disponible");
    EXPECT_EQ(ReadBiosDate9x(ctx), "Non disponible");
}

TEST_F(BiosTest, TheBiosAreaIsNeverReadOnTheNtFamily) {
    use9xFamily();
    run.NtFamily = true; // the family decided at start-up rules, whatever the platform would map
    // The area is mapped here, so the placeholder can only come from the NT-family flag.
    platform.BiosArea = {{0xFE061, "Award Modular BIOS"}, {0xFFFF5, "07/12/99"}};
    pack.Machine.Refresh();
    EXPECT_EQ(ReadBiosVersion9x(ctx), "Non disponible");
    EXPECT_EQ(ReadBiosDate9x(ctx), "Non disponible");
}

// --- CPU description ----------------------------------------------------------------------------

struct CpuRow {
    // Pack values copied into PackData.CPU before each read.
    const char *vendor, *name, *marketing;
    int count;
    // ReadCpuDescription's result, before CollectCpuDescription changes it.
    const char* description; // as the probe returns it
    const char* stored;      // as the step stores it
};

class CpuDescriptionTest : public FactsFixture, public ::testing::WithParamInterface<CpuRow> {};

TEST_P(CpuDescriptionTest, VendorNameAndCount) {
    const CpuRow& row = GetParam();
    platform.PackData.CPU.VendorName = row.vendor;
    platform.PackData.CPU.CPUName = row.name;
    platform.PackData.CPU.MarketingName = row.marketing;
    platform.PackData.CPU.CPUCount = row.count;
    // Reads the description directly, then stores it through the collecting step, to compare the
    // two.
    EXPECT_EQ(ReadCpuDescription(ctx), row.description);
    CollectCpuDescription(ctx);
    EXPECT_EQ(record.CpuDescription, row.stored);
}

// A vendor is prefixed unless the name already starts with it, compared with case ("intel" is
// added to "Intel Xeon"). A count above 1 is prefixed with a space, while 0 and 1 add nothing. An
// empty vendor still adds its space (" Pentium III", "4  Pentium III"). Storing trims only the
// ends, so all-empty input gives " " and stores "".
INSTANTIATE_TEST_SUITE_P(
    Rules, CpuDescriptionTest,
    ::testing::Values(CpuRow{"Intel", "Intel Pentium III", "", 1, "Intel Pentium III", "Intel Pentium III"},
                      CpuRow{"Intel", "Pentium III", "", 1, "Intel Pentium III", "Intel Pentium III"},
                      CpuRow{"Intel", "Pentium III", "", 2, "2 Intel Pentium III", "2 Intel Pentium III"},
                      CpuRow{"AMD", "", "AMD Athlon XP 2400+", 0, "AMD Athlon XP 2400+", "AMD Athlon XP 2400+"},
                      CpuRow{"intel", "Intel Xeon", "", 1, "intel Intel Xeon", "intel Intel Xeon"},
                      CpuRow{"", "Pentium III", "", 1, " Pentium III", "Pentium III"},
                      CpuRow{"", "Pentium III", "", 4, "4  Pentium III", "4  Pentium III"},
                      CpuRow{"", "", "", 1, " ", ""}));

TEST_F(FactsFixture, CpuDescriptionOfThe9xFamilyFallsBackToTheRegistry) {
    use9xFamily();
    // The pack has no CPU name, so the 9x path uses the legacy registry text and its Intel
    // wording.
    platform.SetRegistryValue("ENUM\\ROOT\\*PNP0C01\\0000", "CPU", platform::regSz("pentium pro"));
    EXPECT_EQ(ReadCpuDescription(ctx), "Intel Pentium Pro ou plus");
    // The pack's count still prefixes the registry-derived name: 2 gives "2 Intel Pentium Pro ou
    // plus".
    platform.PackData.CPU.CPUCount = 2;
    EXPECT_EQ(ReadCpuDescription(ctx), "2 Intel Pentium Pro ou plus");
}

TEST_F(FactsFixture, CpuDescriptionIsEmptyOnFailure) {
    platform.PackData.CPU.CPUName = "Pentium III";
    // A failing CPU refresh gives an empty description instead of an exception.
    inject("CPU.Refresh");
    EXPECT_EQ(ReadCpuDescription(ctx), "");
}

struct LegacyCpuRow {
    // A null text means the key is created without a CPU value.
    const char* registryText; // nullptr: no value
    const char* expected;
};

class LegacyCpuNameTest : public FactsFixture, public ::testing::WithParamInterface<LegacyCpuRow> {};

TEST_P(LegacyCpuNameTest, NamesOnlyTheWholePentiumTexts) {
    const char* key = "ENUM\\ROOT\\*PNP0C01\\0000";
    // The key always exists, so these rows never take the "Non disponible" path tested below.
    platform.AddRegistryKey(key);
    if (GetParam().registryText) platform.SetRegistryValue(key, "CPU", platform::regSz(GetParam().registryText));
    EXPECT_EQ(ReadLegacyCpuName(platform), GetParam().expected);
}

// "Pentium Pro" in any letter case and "Pentium" alone get Intel names. Every other text is
// returned as written, leading blank included. A key without a value gives "".
INSTANTIATE_TEST_SUITE_P(Texts, LegacyCpuNameTest,
                         ::testing::Values(LegacyCpuRow{"Pentium Pro", "Intel Pentium Pro ou plus"},
                                           LegacyCpuRow{"PENTIUM PRO", "Intel Pentium Pro ou plus"},
                                           LegacyCpuRow{"Pentium", "Intel Pentium"},
                                           LegacyCpuRow{"Pentium II", "Pentium II"},
                                           LegacyCpuRow{" Pentium", " Pentium"},
                                           LegacyCpuRow{nullptr, ""}));

TEST_F(FactsFixture, LegacyCpuNameWithoutKeyIsNonDisponible) {
    // No key at all gives the placeholder, unlike a key without a value.
    EXPECT_EQ(ReadLegacyCpuName(platform), "Non disponible");
}

// --- Logical and physical drives ----------------------------------------------------------------

DriveInfo drive(char letter, DriveType type, std::uint64_t capacity = 0, std::uint64_t freeSpace = 0,
                std::string fileSystem = "", std::string universalName = "") {
    // Brace-initialises DriveInfo in field order: letter, type, capacity, free space, file system,
    // UNC name.
    return {letter, type, capacity, freeSpace, std::move(fileSystem), std::move(universalName)};
}

TEST_F(FactsFixture, DriveListsStayAlignedWithFloppyCdRomAndNetworkDrives) {
    // Removable drives (A, B, E) and the RAM disk are left out. The CD-ROM keeps a slot with empty
    // size, free space and file system, so all four local lists stay aligned.
    platform.PackData.Drives = {drive('A', DriveType::Removable), drive('B', DriveType::Removable),
                                drive('C', DriveType::Fixed, 40000000000, 12000000000, "NTFS"),
                                drive('D', DriveType::CDROM), drive('E', DriveType::Removable),
                                drive('F', DriveType::Fixed, 1048575, 0, "FAT"), drive('R', DriveType::RamDisk),
                                drive('Z', DriveType::Remote, 0, 0, "", " \\\\SRV01\\data ")};
    CollectDrives(ctx);
    EXPECT_EQ(record.DriveRoots, (TextList{"C:\\", "D:\\CDROM", "F:\\"}));
    // Sizes are bytes divided by 2^20 and rounded down: 40000000000 gives 38146 and 1048575 gives
    // 0.
    EXPECT_EQ(record.DriveSizes, (TextList{"38146", "", "0"}));
    EXPECT_EQ(record.DriveFreeSpace, (TextList{"11444", "", "0"}));
    EXPECT_EQ(record.DriveFileSystems, (TextList{"NTFS", "", "FAT"}));
    EXPECT_EQ(record.NetworkDriveRoots, TextList{"Z:\\"});
    // The remote drive's UNC path is trimmed and goes to its own list, apart from the local
    // drives.
    EXPECT_EQ(record.NetworkDrivePaths, TextList{"\\\\SRV01\\data"});
}

TEST_F(FactsFixture, DriveSizesAboveFourGibibytesAreWrittenInFull) {
    platform.PackData.Drives = {drive('C', DriveType::Fixed, 0x1234567890ABCull, 0x100000000ull, "NTFS")};
    CollectDrives(ctx);
    // The 64-bit size is kept whole before the 20-bit shift, so nothing above 4 GiB is lost.
    EXPECT_EQ(record.DriveSizes, TextList{std::to_string(0x1234567890ABCull >> 20)});
    // 0x100000000 bytes, which is 4 GiB, gives 4096 MiB.
    EXPECT_EQ(record.DriveFreeSpace, TextList{"4096"});
}

TEST_F(FactsFixture, PhysicalDrivesWithSizesInMebibytes) {
    // Each entry is model, size in bytes and serial. Models and serials are trimmed.
    platform.PackData.Storage = {{" WDC WD400BB ", 40020664320, " WD-123 "}, {"ST3000DM001", 3000592982016, ""}};
    CollectPhysicalDrives(ctx);
    EXPECT_EQ(record.PhysicalDrives, (TextList{"WDC WD400BB", "ST3000DM001"}));
    // Rounded down to MiB: 40020664320 bytes gives 38166.
    EXPECT_EQ(record.PhysicalDriveSizes, (TextList{"38166", "2861588"}));
    EXPECT_EQ(record.PhysicalDriveSerials, (TextList{"WD-123", ""}));

    inject("Storage.Refresh");
    // Unlike the drive list, a storage refresh failure leaves CollectPhysicalDrives.
    EXPECT_THROW(CollectPhysicalDrives(ctx), EOSError);
}

// --- Modems and network cards -------------------------------------------------------------------

class AdapterProbes : public FactsFixture {
protected:
    void SetUp() override {
        FactsFixture::SetUp();
        // With MAC mode and a base name set, the run's log is kept apart from the workstation log
        // "PC01", so the tests can check which one gets a record.
        run.MacMode = true;
        run.FileBaseName = "000C29ABCDEF"; // the run's log differs from the workstation's
    }
    // Replaces the pack's device list and refreshes it, so the probes see exactly these devices.
    void refreshDevices(std::vector<platform::TDevice> devices) {
        platform.PackData.Devices = std::move(devices);
        pack.Devices.Refresh();
    }
};

TEST_F(AdapterProbes, ModemsOfThePackByFriendlyNameElseDescription) {
    // The class is matched without case ("Modem", "MODEM") and "Ports" is skipped. The friendly
    // name is used, else the description, trimmed.
    refreshDevices({device("Modem", " US Robotics 56K "), device("Ports", "COM1"), device("MODEM", "", " Standard Modem "),
                    device("Modem", " ", "Hidden by its blank friendly name")});
    // A friendly name of blanks is not empty: it is taken, and trimming leaves an empty line.
    EXPECT_EQ(ListModems(ctx), (TextList{"US Robotics 56K", "Standard Modem", ""}));
}

TEST_F(AdapterProbes, AFailingModemProbeWritesItsRecordToTheWorkstationLog) {
    refreshDevices({device("Modem", "US Robotics 56K")});
    inject("Devices.Device");
    // A failing device read gives an empty list, not a partial one.
    EXPECT_TRUE(ListModems(ctx).empty());
    // The record lands in the workstation log under ErrModems, prefixed with 2700.
    EXPECT_EQ(logEntries("PC01"), (std::map<std::string, std::string>{
                                      {"ErrModems", "2700 Erreur lors de la recherche de modems"}}));
    EXPECT_TRUE(runLog().empty());
}

TEST_F(AdapterProbes, NetworkCardsArePhysicalThenVirtualAdapters) {
    // Physical adapters come first, then virtual ones. Names are trimmed and an empty name keeps
    // its line.
    platform.PackData.Network.PhysicalAdapters = {" Intel PRO/1000 "};
    platform.PackData.Network.VirtualAdapters = {"WAN Miniport (IP)", ""};
    pack.Network.Refresh();
    EXPECT_EQ(ListNetworkCards(ctx), (TextList{"Intel PRO/1000", "WAN Miniport (IP)", ""}));
}

TEST_F(AdapterProbes, AFailingNetworkCardProbeKeepsWhatItListedAndWritesItsRecord) {
    platform.PackData.Network.PhysicalAdapters = {"Intel PRO/1000"};
    pack.Network.Refresh();
    // Only the virtual-adapter read fails, after the physical adapters were listed.
    inject("Network.VirtualAdapters");
    // Adapters found before the failure are kept, unlike the modem probe, which returns nothing.
    EXPECT_EQ(ListNetworkCards(ctx), TextList{"Intel PRO/1000"});
    EXPECT_EQ(logEntries("PC01"), (std::map<std::string, std::string>{
                                      {"ErrNetCard", "2700 Erreur lors de la recherche des cartes r\xE9seaux"}}));
    EXPECT_TRUE(runLog().empty());
}

TEST_F(AdapterProbes, ClassKeysOfThe9xFamilyWhenThePackHasNone) {
    use9xFamily();
    // Subkeys under this class key are read in order. Each gives its trimmed DriverDesc, or an
    // empty line when the value is missing.
    const std::string modems = "System\\CurrentControlSet\\Services\\Class\\Modem\\";
    platform.SetRegistryValue(modems + "0000", "DriverDesc", platform::regSz(" Sportster 28800 "));
    platform.AddRegistryKey(modems + "0001"); // no "DriverDesc": an empty line
    platform.SetRegistryValue(modems + "0002", "DriverDesc", platform::regSz("Standard Modem"));
    EXPECT_EQ(ListModems9x(ctx), (TextList{"Sportster 28800", "", "Standard Modem"}));
    EXPECT_TRUE(ListNetworkCards9x(ctx).empty()); // no class key

    // A modem in the pack takes the place of every registry entry.
    refreshDevices({device("Modem", "Pack modem")});
    EXPECT_EQ(ListModems9x(ctx), TextList{"Pack modem"});
}

TEST_F(AdapterProbes, RegistryFailuresOfThe9xProbesPropagate) {
    use9xFamily();
    inject("Registry");
    // Unlike the NT BIOS read, a registry failure here leaves the probe as an EOSError.
    EXPECT_THROW(ListNetworkCards9x(ctx), EOSError);
}

// --- Shares and printers ------------------------------------------------------------------------

TEST_F(FactsFixture, SharesOfTheNtFamily) {
    // Names and paths are trimmed. An empty path keeps its slot, so both lists stay aligned.
    platform.ShareList = {{" C$ ", "C:\\"}, {"IPC$", ""}, {"DATA", " D:\\Data "}};
    CollectShares(ctx);
    EXPECT_EQ(record.ShareNames, (TextList{"C$", "IPC$", "DATA"}));
    EXPECT_EQ(record.SharePaths, (TextList{"C:\\", "", "D:\\Data"}));
}

TEST_F(FactsFixture, SharesOfThe9xFamilyComeFromTheNeighbourhood) {
    use9xFamily();
    // Only resources on \\PC01, matched without case, are kept, so SRV01's is dropped. An empty
    // local name gives the remote name in upper case. A local name such as "E:" is used as is.
    // Paths are trimmed and keep their case.
    platform.NetworkResourceList = {{"", "\\\\pc01\\data"}, {"", "\\\\SRV01\\public"}, {"E:", "\\\\PC01\\CD "}};
    CollectShares(ctx);
    EXPECT_EQ(record.ShareNames, (TextList{"\\\\PC01\\DATA", "E:"}));
    EXPECT_EQ(record.SharePaths, (TextList{"\\\\pc01\\data", "\\\\PC01\\CD"}));
}

// --- Drive and share lists that cannot be read ----------------------------------------------------

struct FailingListCase {
    const char* What;
    // Name of the platform operation made to fail.
    const char* Operation; // the injected failure
    bool NtFamily;
    // The collecting step, run inside ctx.Guarded.
    void (*Collect)(CensusContext&);
    const char* Key;
    // Text that follows "2700" in the expected log record.
    const char* Record; // the step's record, after the version stamp
    // Pointers to the record's lists, so one test can fill them with stale data and check that all
    // are empty.
    std::vector<TextList CensusRecord::*> Lists;
};
// Makes gtest print a case by its label instead of its raw bytes.
void PrintTo(const FailingListCase& c, std::ostream* out) { *out << c.What; }

const std::vector<TextList CensusRecord::*> kDriveLists{
    &CensusRecord::DriveRoots,       &CensusRecord::DriveSizes,        &CensusRecord::DriveFreeSpace,
    &CensusRecord::DriveFileSystems, &CensusRecord::NetworkDriveRoots, &CensusRecord::NetworkDrivePaths};
const std::vector<TextList CensusRecord::*> kShareLists{&CensusRecord::ShareNames, &CensusRecord::SharePaths};

class FailingList : public FactsFixture, public ::testing::WithParamInterface<FailingListCase> {};

// The step's lists are empty (nothing half-listed, nothing left from before) and the step's record
// in the run's log says why.
TEST_P(FailingList, LeavesTheStepsListsEmptyAndWritesTheStepsRecord) {
    const FailingListCase& c = GetParam();
    if (!c.NtFamily) use9xFamily();
    // Data is set up for both families, so empty lists can only come from the injected failure.
    platform.PackData.Drives = {drive('C', DriveType::Fixed, 1 << 30, 1 << 20, "NTFS"),
                                drive('Z', DriveType::Remote, 0, 0, "", "\\\\SRV01\\data")};
    platform.ShareList = {{"C$", "C:\\"}};
    platform.NetworkResourceList = {{"", "\\\\PC01\\data"}};
    // Stale entries show that the failing step also clears lists it never reached.
    for (const auto list : c.Lists) record.*list = {"stale"};
    inject(c.Operation);
    // Guarded runs the step under the case's key and turns the thrown failure into a run-log
    // record.
    ctx.Guarded(c.Key, [&] { c.Collect(ctx); });
    for (const auto list : c.Lists) EXPECT_TRUE((record.*list).empty());
    // The record is 2700, the step's text, the failure message and its exception class, under the
    // step's key.
    EXPECT_EQ(runLog(), (std::map<std::string, std::string>{
                            {c.Key, std::string("2700") + c.Record + " Access is denied Exception Class = EOSError"}}));
}

// The second case fails on a single drive, yet all six drive lists still come back empty. Each
// case's label becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    Steps, FailingList,
    ::testing::Values(
        FailingListCase{"DiskRefresh", "Disk.Refresh", true, CollectDrives, "ErrDrives",
                        " Erreur lors de la recherche des disques", kDriveLists},
        FailingListCase{"OneDrive", "Disk.Drive", true, CollectDrives, "ErrDrives",
                        " Erreur lors de la recherche des disques", kDriveLists},
        FailingListCase{"NtShares", "Shares", true, CollectShares, "ErrShares",
                        " Erreur lors de la recherche des shares", kShareLists},
        FailingListCase{"NeighbourhoodOf9x", "NetworkResources", false, CollectShares, "ErrShares",
                        " Erreur lors de la recherche des shares", kShareLists}),
    [](const ::testing::TestParamInfo<FailingListCase>& info) { return std::string(info.param.What); });

TEST_F(FactsFixture, PrintersAreTrimmedAndFailuresPropagate) {
    platform.PrinterNames = {" HP LaserJet 4 ", "\\\\SRV01\\Canon"};
    CollectPrinters(ctx);
    // UNC printer names are kept apart from trimming.
    EXPECT_EQ(record.Printers, (TextList{"HP LaserJet 4", "\\\\SRV01\\Canon"}));
    inject("Printers");
    // A printer failure is not caught inside CollectPrinters.
    EXPECT_THROW(CollectPrinters(ctx), EOSError);
}

} // namespace
} // namespace varnolt::agent::testing

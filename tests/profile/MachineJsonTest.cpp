// machine.json: the profile format's example, defaults of missing members, and errors that name
// the file and the line or member.
#include "platform/profile/MachineJson.h"

#include <gtest/gtest.h>

#include "platform/profile/ProfilePlatform.h"
#include "shared/DateTime.h"
#include "shared/Errors.h"

namespace varnolt::platform::profile {
namespace {

// The example of the profile format, as its description gives it (with one non-ASCII text and our
// own "FileTimes" added).
constexpr const char* kExample = R"json({
  "ComputerName": "PC01",
  "Version": {"PlatformId": 2, "Major": 5, "Minor": 1, "Build": 2600, "CSD": "Service Pack 2",
              "ProductType": 1, "SuiteMask": 0},
  "ExeVersion": "2.7.0.0",
  "Now": "2004-01-10T12:00:00",
  "CommonFilesFolder": "C:\\Program Files\\Common Files",
  "NetworkUserName": "jdoe",
  "InterfaceTable": [{"PhysAddr": "00-0C-29-1A-2B-3C"}, {"PhysAddr": ""}],
  "BiosArea": {"FE061": "Award BIOS", "FFFF5": "07/12/99"},
  "Pack": {
    "Network": {"MACAddresses": ["00-0C-29-1A-2B-3C"], "IPAddresses": ["192.168.0.12"],
                "TCPIP": {"Adapters": [{"Gateway_IPAddress": ["192.168.0.1"]}]},
                "PhysicalAdapters": ["Intel PRO/1000"], "VirtualAdapters": []},
    "Devices": [{"Name": "", "ClassName": "Monitor", "FriendlyName": "", "Description": "Plug and Play Monitor",
                 "DeviceClass": 0, "SymbolicLink": ""}],
    "CPU": {"Frequency": 2400, "VendorName": "Intel", "CPUName": "Intel Pentium 4", "MarketingName": "", "CPUCount": 1},
    "Machine": {"User": "jdoe",
                "BIOS": {"NameString": "", "Date": "06/15/2004"},
                "SMBIOS": {"BIOSVendor": "", "BIOSVersion": "",
                           "MainBoardModel": "", "MainBoardVersion": "", "MainBoardManufacturer": "", "MainBoardSerial": "",
                           "SystemModel": "", "SystemVersion": "", "SystemManufacturer": "", "SystemSerial": "",
                           "MemoryModules": [{"Size": 256, "Speed": 60, "Types": 768}],
                           "MemoryDevices": [{"Size": 512, "Speed": 400, "Device": 17}]}},
    "Media": {"SoundCardIndex": -1, "WAVEOut": ["SB Live! Wave Device"]},
    "Display": {"Adapter": "", "Chipset": "", "Memory": 134217728, "HorzRes": 1280, "VertRes": 1024},
    "OperatingSystem": {"OSName": "Microsoft Windows XP", "OSEdition": "Professional", "CSD": "Service Pack 2",
                        "ProductID": "55274-640-1011873-23081", "ProductKey": "", "RegisteredUser": "", "RegisteredOrg": "",
                        "TimeZone": "Eastern Standard Time",
                        "LocaleInfo": {"FullCountryCode": "Canada", "FullLocalizeLanguage": "French (Canada)",
                                       "InternationalMonetarySymbol": "CAD", "ShortDateFormat": "yyyy-MM-dd",
                                       "LongDateFormat": "d MMMM yyyy", "TimeFormat": "HH:mm:ss"}},
    "Memory": {"PhysicalTotal": 536346624},
    "Disk": {"Drives": [{"Letter": "C", "Type": "fixed", "Capacity": 40000000000, "Free": 12000000000, "FileSystem": "NTFS"},
                        {"Letter": "D", "Type": "cdrom"},
                        {"Letter": "Z", "Type": "remote", "UNC": "\\\\SRV01\\data"}]},
    "Storage": [{"Model": "WDC WD400BB", "Size": 40020664320, "Serial": "WD-123"}],
    "Shares": [{"Name": "C$", "Path": "C:\\"}],
    "NetworkResources": [{"LocalName": "", "RemoteName": "\\\\PC01\\DATA"}],
    "Printers": ["HP LaserJet 4", "Imprimante \u00e9tage 2"]
  },
  "FileTimes": {"C:\\Program Files\\Norton AntiVirus\\navsess.txt": "2004-09-20T14:05:00"},
  "Failures": {"Display.Refresh": {"Class": "EOSError", "Message": "Access is denied"}}
})json";

// Runs applyMachineJson on a fresh platform and returns the message of an EReadError only. Any
// other exception escapes and fails the calling test. "(no error)" turns an unexpected success
// into a visible mismatch in EXPECT_EQ. The file name passed is the bare "machine.json", so every
// expected message starts with it.
std::string readErrorOf(const std::string& json) {
    ProfilePlatform platform;
    try {
        applyMachineJson(json, "machine.json", platform);
    } catch (const EReadError& e) {
        return e.message();
    }
    return "(no error)";
}

// Loads the whole example and checks at least one member of each section, so a section the reader
// skips shows up here as a default value.
TEST(MachineJson, TheFormatsExampleLoadsWhole) {
    ProfilePlatform p;
    applyMachineJson(kExample, "machine.json", p);
    EXPECT_EQ(p.ComputerName(), "PC01");
    EXPECT_EQ(p.VersionValue.PlatformId, 2u);
    EXPECT_EQ(p.VersionValue.Build, 2600u);
    EXPECT_EQ(p.VersionValue.CSD, "Service Pack 2");
    ASSERT_TRUE(p.VersionExValue);
    EXPECT_EQ(p.VersionExValue->ProductType, 1);
    EXPECT_EQ(p.ExeVersion, (FileVersion{2, 7, 0, 0}));
    // The expected clock goes through the day-first parser. "10/01/2004" is 10 January, the same
    // moment as the JSON's "2004-01-10T12:00:00", so the check compares two TDateTime values
    // rather than texts.
    TDateTime noon = 0;
    ASSERT_TRUE(TryStrToDateTime("10/01/2004 12:00:00", noon));
    EXPECT_DOUBLE_EQ(p.Now(), noon);
    EXPECT_EQ(p.CommonFilesFolder(), "C:\\Program Files\\Common Files");
    EXPECT_EQ(p.NetworkUserName(), "jdoe");
    ASSERT_EQ(p.InterfaceTableValue.size(), 2u);
    // The text "00-0C-29-1A-2B-3C" is stored as its six raw bytes. The expectation uses the
    // length-taking string constructor so the leading zero byte is kept. The empty second entry
    // stays an empty address.
    EXPECT_EQ(p.InterfaceTableValue[0].PhysAddr, std::string("\x00\x0C\x29\x1A\x2B\x3C", 6));
    EXPECT_EQ(p.InterfaceTableValue[1].PhysAddr, "");
    // BiosArea keys are hexadecimal texts that become numeric addresses, so "FE061" is found under
    // 0xFE061.
    EXPECT_EQ(p.BiosArea.at(0xFE061), "Award BIOS");
    EXPECT_EQ(p.BiosArea.at(0xFFFF5), "07/12/99");

    const SystemInfoData& d = p.PackData;
    // The TCPIP adapter list of the JSON is reached as Network.Adapters, one entry per adapter
    // with its gateway list.
    EXPECT_EQ(d.Network.Adapters.at(0).Gateway_IPAddress, std::vector<std::string>{"192.168.0.1"});
    EXPECT_EQ(d.Network.PhysicalAdapters, std::vector<std::string>{"Intel PRO/1000"});
    ASSERT_EQ(d.Devices.size(), 1u);
    EXPECT_EQ(d.Devices[0].Name, ""); // given explicitly, kept as given
    EXPECT_EQ(d.Devices[0].Description, "Plug and Play Monitor");
    EXPECT_EQ(d.CPU.Frequency, 2400u);
    EXPECT_EQ(d.Machine.BIOS.Date, "06/15/2004");
    EXPECT_EQ(d.Machine.SMBIOS.MemoryModules.at(0).Types, 768);
    EXPECT_EQ(d.Machine.SMBIOS.MemoryDevices.at(0).Device, 17);
    EXPECT_EQ(d.Media.SoundCardIndex, -1);
    EXPECT_EQ(d.Display.Memory, 134217728);
    EXPECT_EQ(d.OperatingSystem.LocaleInfo.FullLocalizeLanguage, "French (Canada)");
    EXPECT_EQ(d.Memory.PhysicalTotal, 536346624u);
    // The "Type" texts map onto DriveType, and "Free" lands in FreeSpace.
    ASSERT_EQ(d.Drives.size(), 3u);
    EXPECT_EQ(d.Drives[0].Type, DriveType::Fixed);
    EXPECT_EQ(d.Drives[0].Capacity, 40000000000u);
    EXPECT_EQ(d.Drives[0].FreeSpace, 12000000000u);
    EXPECT_EQ(d.Drives[1].Type, DriveType::CDROM);
    // Drive D has no "UNC", so its universal name falls back to its letter and a colon. Drive Z
    // below gives its UNC, which becomes the universal name as written.
    EXPECT_EQ(d.Drives[1].UniversalName, "D:");
    EXPECT_EQ(d.Drives[2].Type, DriveType::Remote);
    EXPECT_EQ(d.Drives[2].UniversalName, "\\\\SRV01\\data");
    EXPECT_EQ(d.Storage.at(0).Size, 40020664320u);
    EXPECT_EQ(p.ShareList.at(0).Path, "C:\\");
    EXPECT_EQ(p.NetworkResourceList.at(0).RemoteName, "\\\\PC01\\DATA");
    EXPECT_EQ(p.PrinterNames, (std::vector<std::string>{"HP LaserJet 4", "Imprimante \xE9tage 2"}));
    TDateTime recorded = 0;
    ASSERT_TRUE(TryStrToDateTime("20/09/2004 14:05:00", recorded));
    // FileTimes is keyed by the full path as written in the JSON and holds the recorded time as a
    // TDateTime. The expected time is built here through the day-first parser.
    EXPECT_EQ(p.FileTimes.at("C:\\Program Files\\Norton AntiVirus\\navsess.txt"), recorded);
    // Failures maps an operation name to the exception class name and message to raise.
    EXPECT_EQ(p.Failures.at("Display.Refresh").ClassName, "EOSError");
    EXPECT_EQ(p.Failures.at("Display.Refresh").Message, "Access is denied");
}

// For PlatformId 1 the reported build carries the version in its high word, and the reader keeps
// only the low 16 bits. For example, 0x040A08AE keeps 0x08AE = 2222. For platforms 2 and 0 the
// number passes unchanged. 1111 has no high bits, so masking leaves it as it is.
TEST(MachineJson, TheBuildAsThe95FamilyReportsItCountsByItsLow16Bits) {
    struct Case {
        std::uint32_t platformId, reported, build;
    };
    const Case cases[] = {
        {1, 0x040003B6, 950},        // Windows 95: version 4.0 in the high word
        {1, 0x040A08AE, 2222},       // Windows 98 Second Edition
        {1, 1111, 1111},             // already the low bits
        {2, 0x040003B6, 0x040003B6}, // the NT family reports the build alone
        {0, 0x00010001, 0x00010001},
    };
    for (const Case& c : cases) {
        ProfilePlatform p;
        // Each case holds only PlatformId and Build, so every other member takes its default.
        applyMachineJson(R"({"Version": {"PlatformId": )" + std::to_string(c.platformId) +
                             R"(, "Build": )" + std::to_string(c.reported) + "}}",
                         "machine.json", p);
        EXPECT_EQ(p.Version().Build, c.build) << "platform " << c.platformId << ", build " << c.reported;
    }
}

TEST(MachineJson, MissingMembersAreEmptyOrZero) {
    ProfilePlatform p;
    // The printer list is filled first so the check below proves that a load replaces every member
    // rather than merging into what the platform held. A missing list clears it.
    p.PrinterNames = {"left from before"};
    applyMachineJson("{}", "machine.json", p);
    EXPECT_EQ(p.ComputerNameValue, "");
    EXPECT_EQ(p.VersionValue.PlatformId, 0u);
    EXPECT_EQ(p.VersionValue.CSD, "");
    // Without a Version object the extended version still exists with zero members. Only
    // "Extended": false removes it, as the null test below shows.
    ASSERT_TRUE(p.VersionExValue);
    EXPECT_EQ(p.VersionExValue->ProductType, 0);
    EXPECT_EQ(p.ExeVersion, compiledVersion()); // missing: the version the agent is built with
    EXPECT_EQ(p.NowValue, 0);
    // A missing NetworkUserName gives an optional holding "". This differs from the nullopt an
    // explicit null gives.
    EXPECT_EQ(p.NetworkUserNameValue, std::optional<std::string>(""));
    EXPECT_TRUE(p.PrinterNames.empty());
    EXPECT_TRUE(p.Failures.empty());
    EXPECT_EQ(p.PackData.Media.SoundCardIndex, 0);
    EXPECT_TRUE(p.PackData.Devices.empty());

    // The same platform is loaded again. Neither device has a Name, so Name comes from
    // FriendlyName when that is non-empty and from Description otherwise. Device 0 has an empty
    // FriendlyName and takes its Description.
    applyMachineJson(R"({"Pack": {"Devices": [{"FriendlyName": "", "Description": "Standard 101/102-Key"},
                                              {"FriendlyName": "Logitech Mouse", "Description": "HID mouse"}]}})",
                     "machine.json", p);
    EXPECT_EQ(p.PackData.Devices.at(0).Name, "Standard 101/102-Key"); // missing Name: as the pack names devices
    EXPECT_EQ(p.PackData.Devices.at(1).Name, "Logitech Mouse");
}

TEST(MachineJson, NullMembersThatMeanAFailedQuery) {
    ProfilePlatform p;
    // Null stands for a failed query. ExeVersion and NetworkUserName become nullopt instead of
    // their missing-member defaults. "Extended": false drops the extended version even though
    // ProductType is given.
    applyMachineJson(R"({"ExeVersion": null, "NetworkUserName": null, "Version": {"Extended": false, "ProductType": 1}})",
                     "machine.json", p);
    EXPECT_EQ(p.ExecutableVersion(), std::nullopt);
    EXPECT_EQ(p.NetworkUserName(), std::nullopt);
    EXPECT_EQ(p.VersionEx(), std::nullopt);

    // A version of three numbers gets zero as its fourth. A null ComputerName reads as an empty
    // name, unlike the null members above.
    applyMachineJson(R"({"ExeVersion": "11.0.5604", "ComputerName": null})", "machine.json", p);
    EXPECT_EQ(p.ExecutableVersion(), (FileVersion{11, 0, 5604, 0}));
    EXPECT_EQ(p.ComputerNameValue, "");
}

TEST(MachineJson, ArchitectureAndSecurityCenter) {
    ProfilePlatform p;
    applyMachineJson("{}", "machine.json", p);
    EXPECT_FALSE(p.Is64Bit); // missing: a 32-bit machine
    EXPECT_EQ(p.SecurityCenterAntiVirus(), std::nullopt); // missing: the security center does not answer

    // A present SecurityCenter gives its products in the order listed. The entry without
    // productState reads as 0.
    applyMachineJson(R"({"Architecture": "x64", "SecurityCenter": {"AntiVirusProduct": [
                           {"displayName": "Windows Defender", "productState": 397568}, {"displayName": "ESET"}]}})",
                     "machine.json", p);
    EXPECT_TRUE(p.Is64Bit);
    const auto products = p.SecurityCenterAntiVirus();
    ASSERT_TRUE(products);
    ASSERT_EQ(products->size(), 2u);
    EXPECT_EQ(products->at(0).displayName, "Windows Defender");
    EXPECT_EQ(products->at(0).productState, 397568u);
    EXPECT_EQ(products->at(1).productState, 0u);

    // Loading again with "x86" clears Is64Bit. An empty SecurityCenter object yields an engaged
    // but empty list, unlike the nullopt of a missing member. std::in_place builds that empty
    // vector for the comparison.
    applyMachineJson(R"({"Architecture": "x86", "SecurityCenter": {}})", "machine.json", p);
    EXPECT_FALSE(p.Is64Bit);
    EXPECT_EQ(p.SecurityCenterAntiVirus(), std::optional<std::vector<AntiVirusProduct>>(std::in_place));
}

TEST(MachineJson, MalformedJsonNamesTheLine) {
    const std::string error = readErrorOf("{\n  \"ComputerName\": \"PC01\",\n  \"Version\": {\"Major\": }\n}\n");
    EXPECT_TRUE(error.starts_with("machine.json:3: malformed JSON: ")) << error;
    EXPECT_TRUE(readErrorOf("").starts_with("machine.json:1: malformed JSON: "));
    // A number beyond every number type.
    EXPECT_EQ(readErrorOf("{\n  \"Pack\": {\"Memory\": {\"PhysicalTotal\":\n 11E3211}}}"),
              "machine.json:3: malformed JSON: number overflow parsing '11E3211'");
}

// Display memory is the system's 32-bit unsigned value; a recording that holds it as the signed
// number of the same bits (3 GiB as -1073741824) reads the same.
TEST(MachineJson, DisplayMemoryFromTwoGibibytesOnReadsUnsigned) {
    // Both texts name the same 32 bits: -1073741824 + 4294967296 = 3221225472. The signed form is
    // accepted and stored as the unsigned value.
    for (const char* memory : {"3221225472", "-1073741824"}) {
        ProfilePlatform p;
        applyMachineJson(std::string(R"({"Pack": {"Display": {"Memory": )") + memory + "}}}", "machine.json", p);
        EXPECT_EQ(p.PackData.Display.Memory, 3221225472u) << memory;
    }
}

TEST(MachineJson, MembersOfTheWrongTypeNameTheMember) {
    // Type and range errors name the member by its path, with dots between object members and
    // [index] for list entries. They carry no line number, unlike syntax errors.
    struct Case {
        std::string json, error;
    };
    // Range cases sit just outside the bounds: 256 for the byte-sized ProductType, and 4294967296
    // = 2^32 and -2147483649 = -2^31 - 1 for display memory. "2.70000" fails because 70000 exceeds
    // 65535. "2004-02-30" is rejected rather than rolled over. A short last byte and a missing '-'
    // in PhysAddr get different messages.
    const std::vector<Case> cases = {
        {R"([1, 2])", "machine.json: the whole file must be a JSON object"},
        {R"({"ComputerName": 12})", "machine.json: ComputerName must be a text"},
        {R"({"Version": {"Major": "five"}})", "machine.json: Version.Major must be a whole number from 0 to 4294967295"},
        {R"({"Version": {"Minor": -1}})", "machine.json: Version.Minor must be a whole number from 0 to 4294967295"},
        {R"({"Version": {"ProductType": 256}})", "machine.json: Version.ProductType must be a whole number from 0 to 255"},
        {R"({"Version": {"Build": 1.5}})", "machine.json: Version.Build must be a whole number from 0 to 4294967295"},
        {R"({"Version": 5})", "machine.json: Version must be an object"},
        {R"({"Pack": {"Display": {"Memory": 4294967296}}})",
         "machine.json: Pack.Display.Memory must be a whole number from -2147483648 to 4294967295"},
        {R"({"Pack": {"Display": {"Memory": -2147483649}}})",
         "machine.json: Pack.Display.Memory must be a whole number from -2147483648 to 4294967295"},
        {R"({"Pack": {"Devices": {"Name": "x"}}})", "machine.json: Pack.Devices must be a list"},
        {R"({"Pack": {"Network": {"MACAddresses": ["00-0C", 3]}}})", "machine.json: Pack.Network.MACAddresses[1] must be a text"},
        {R"({"Pack": {"Disk": {"Drives": [{"Letter": "C", "Type": "floppy"}]}}})",
         "machine.json: Pack.Disk.Drives[0].Type must be one of \"fixed\", \"cdrom\", \"remote\", \"removable\", \"ramdisk\", \"unknown\""},
        {R"({"Pack": {"Disk": {"Drives": [{"Letter": "CD"}]}}})", "machine.json: Pack.Disk.Drives[0].Letter must be a drive letter (\"C\")"},
        {R"({"InterfaceTable": [{"PhysAddr": "00-0C-29-1A-2B-3"}]})",
         "machine.json: InterfaceTable[0].PhysAddr must be up to 8 bytes of two hexadecimal digits separated by '-' (00-0C-29-1A-2B-3C)"},
        {R"({"InterfaceTable": [{"PhysAddr": "000C291A2B3C"}]})",
         "machine.json: InterfaceTable[0].PhysAddr must be bytes separated by '-' (00-0C-29-1A-2B-3C)"},
        {R"({"ExeVersion": "2.7.0.0.1"})", "machine.json: ExeVersion must be a version like \"2.7.0.0\" (up to four numbers from 0 to 65535)"},
        {R"({"ExeVersion": "2.70000"})", "machine.json: ExeVersion must be a version like \"2.7.0.0\" (up to four numbers from 0 to 65535)"},
        {R"({"Now": "10/01/2004"})", "machine.json: Now must be a date and time like \"2004-01-10T12:00:00\""},
        {R"({"Now": "2004-02-30T12:00:00"})", "machine.json: Now must be a date and time like \"2004-01-10T12:00:00\""},
        {R"({"BiosArea": {"F000:E061": "x"}})", "machine.json: BiosArea.F000:E061 is not a hexadecimal address (\"FE061\")"},
        {R"({"Failures": {"Printers": "EOSError"}})", "machine.json: Failures.Printers must be an object"},
        {R"({"Version": {"Extended": "no"}})", "machine.json: Version.Extended must be true or false"},
        {R"({"Architecture": "arm64"})", "machine.json: Architecture must be \"x64\" or \"x86\""},
        {R"({"SecurityCenter": {"AntiVirusProduct": [{"displayName": 5}]}})",
         "machine.json: SecurityCenter.AntiVirusProduct[0].displayName must be a text"},
        {R"({"FileTimes": {"C:\\a.txt": "today"}})",
         "machine.json: FileTimes.C:\\a.txt must be a date and time like \"2004-01-10T12:00:00\""},
    };
    // readErrorOf uses a fresh platform for each case, and streaming the JSON names the failing
    // case.
    for (const auto& c : cases) EXPECT_EQ(readErrorOf(c.json), c.error) << c.json;
}

TEST(MachineJson, DateOnlyAndBlankSeparatedTimes) {
    ProfilePlatform p;
    TDateTime expected = 0;
    // A date alone reads as midnight of that day, compared here against TryStrToDate.
    applyMachineJson(R"({"Now": "2003-12-15"})", "machine.json", p);
    ASSERT_TRUE(TryStrToDate("15/12/2003", expected));
    EXPECT_DOUBLE_EQ(p.NowValue, expected);
    // A blank may stand in place of the "T" between date and time.
    applyMachineJson(R"({"Now": "2003-12-15 06:30:00"})", "machine.json", p);
    ASSERT_TRUE(TryStrToDateTime("15/12/2003 06:30:00", expected));
    EXPECT_DOUBLE_EQ(p.NowValue, expected);
}

} // namespace
} // namespace varnolt::platform::profile

// Operating system name (pack and version table), OS details, RAM size and OEM model.
#include <optional>
#include <vector>

#include "FactsFixture.h"
#include "agent/facts/OsFacts.h"
#include "platform/Registry.h"

namespace varnolt::agent::testing {
namespace {

using platform::OsVersionEx;
// Suite bits for ex(); rows that need several combine them with |.
constexpr std::uint16_t Datacenter = 0x0080, Personal = 0x0200, Web = 0x0400;

// One table row: platform identifier, major, minor and build, the optional extended version
// (product type and suite), and the expected name and service pack.
struct VersionRow {
    std::uint32_t platformId, major, minor, build;
    std::optional<OsVersionEx> ex;
    const char* name;
    const char* servicePack;
};

// Lets gtest print a failing row as "platform/major.minor.build -> name".
void PrintTo(const VersionRow& r, std::ostream* os) {
    *os << r.platformId << "/" << r.major << "." << r.minor << "." << r.build << " -> " << r.name;
}

class OsNameFromVersionTest : public FactsFixture, public ::testing::WithParamInterface<VersionRow> {};

TEST_P(OsNameFromVersionTest, FollowsTheDecisionTable) {
    const VersionRow& row = GetParam();
    // Every row reports " Service Pack 4 " as CSD text; the expected service pack shows whether a
    // row keeps it trimmed, replaces it or drops it.
    platform.VersionValue = {row.platformId, row.major, row.minor, row.build, " Service Pack 4 "};
    platform.VersionExValue = row.ex;
    // On platform 2 every row keeps the trimmed CSD; product type 1 is a workstation, 2 an
    // enterprise or advanced server, 3 a server, and without the extended version every row but XP
    // is unknown. From 6.0 on suite bits do not count, Windows 10 and 11 split at build 22000, and
    // servers are told apart by build: 14393, 17763, 20348 and 26100 give 2016 to 2025. For 2003
    // the Web bit wins over Datacenter.
    const OsNameFacts os = ReadOsNameFromVersion(platform);
    EXPECT_EQ(os.Name, row.name);
    EXPECT_EQ(os.ServicePack, row.servicePack);
}

// A system whose extended version cannot be read.
const std::optional<OsVersionEx> NoEx = std::nullopt;
OsVersionEx ex(std::uint8_t productType, std::uint16_t suite = 0) { return {productType, suite}; }

// Platform 0 gives "Windows 32" and platform 3 an unknown name, both without service pack. On
// platform 1 minor 0 builds 950 and 999 give 95, 1000 to 1110 are unknown, 1111 and 1112 give OSR1
// and OSR2; minor 10 builds 1998 and 2222 give 98 and Second Edition, build 2000 is unknown; minor
// 90 is Millenium and the only 9x row keeping the CSD.
INSTANTIATE_TEST_SUITE_P(
    Rows, OsNameFromVersionTest,
    ::testing::Values(
        VersionRow{0, 3, 1, 0, NoEx, "Windows 32", ""},
        // 95/98/Me: minor version and build only, never the major version.
        VersionRow{1, 4, 0, 950, NoEx, "Windows 95", ""},
        VersionRow{1, 4, 0, 999, NoEx, "Windows 95", ""},
        VersionRow{1, 4, 0, 1000, NoEx, "WinInconnu", ""},
        VersionRow{1, 4, 0, 1110, NoEx, "WinInconnu", ""},
        VersionRow{1, 4, 0, 1111, NoEx, "Windows 95", "OSR1"},
        VersionRow{1, 4, 0, 1112, NoEx, "Windows 95", "OSR2"},
        VersionRow{1, 4, 10, 1998, NoEx, "Windows 98", ""},
        VersionRow{1, 4, 10, 2000, NoEx, "WinInconnu", ""},
        VersionRow{1, 4, 10, 2222, NoEx, "Windows 98", "Second Edition"},
        VersionRow{1, 9, 10, 2222, NoEx, "Windows 98", "Second Edition"},
        VersionRow{1, 4, 90, 3000, NoEx, "Windows Millenium", "Service Pack 4"},
        VersionRow{1, 4, 20, 3000, NoEx, "WinInconnu", ""},
        // NT 3.x and 4.0 by product type.
        VersionRow{2, 3, 51, 1057, ex(1), "Windows NT Workstation", "Service Pack 4"},
        VersionRow{2, 3, 51, 1057, ex(2), "Windows NT Enterprise Server", "Service Pack 4"},
        VersionRow{2, 3, 51, 1057, ex(3), "Windows NT Server", "Service Pack 4"},
        VersionRow{2, 3, 51, 1057, ex(4), "WinInconnu", "Service Pack 4"},
        VersionRow{2, 4, 0, 1381, ex(1), "Windows NT 4.0 Workstation", "Service Pack 4"},
        VersionRow{2, 4, 0, 1381, ex(2), "Windows NT 4.0 Enterprise Server", "Service Pack 4"},
        VersionRow{2, 4, 0, 1381, ex(3), "Windows NT 4.0 Server", "Service Pack 4"},
        VersionRow{2, 4, 0, 1381, NoEx, "WinInconnu", "Service Pack 4"},
        // 2000.
        VersionRow{2, 5, 0, 2195, ex(1), "Windows 2000 Professional", "Service Pack 4"},
        VersionRow{2, 5, 0, 2195, ex(2), "Windows 2000 Advanced Server", "Service Pack 4"},
        VersionRow{2, 5, 0, 2195, ex(3), "Windows 2000 Server", "Service Pack 4"},
        VersionRow{2, 5, 0, 2195, ex(3, Datacenter), "Windows 2000 Datacenter Server", "Service Pack 4"},
        VersionRow{2, 5, 0, 2195, NoEx, "WinInconnu", "Service Pack 4"},
        // XP.
        VersionRow{2, 5, 1, 2600, ex(1, Personal), "Windows XP Home Edition", "Service Pack 4"},
        VersionRow{2, 5, 1, 2600, ex(1), "Windows XP Professional", "Service Pack 4"},
        VersionRow{2, 5, 1, 2600, NoEx, "Windows XP Professional", "Service Pack 4"},
        // 2003 and the other 5.x systems of minor 2 or more.
        VersionRow{2, 5, 2, 3790, ex(2), "Windows 2003 Enterprise Edition", "Service Pack 4"},
        VersionRow{2, 5, 2, 3790, ex(3), "Windows 2003 Standard Edition", "Service Pack 4"},
        VersionRow{2, 5, 2, 3790, ex(1), "WinInconnu", "Service Pack 4"},
        VersionRow{2, 5, 2, 3790, ex(3, Datacenter), "Windows 2003 Datacenter Edition", "Service Pack 4"},
        VersionRow{2, 5, 2, 3790, ex(3, Datacenter | Web), "Windows 2003 Web Edition", "Service Pack 4"},
        VersionRow{2, 5, 3, 3800, ex(3, Web), "Windows 2003 Web Edition", "Service Pack 4"},
        // Vista to 8.1 and 10.0: workstation, or server of either product type; suite bits do not count.
        VersionRow{2, 6, 0, 6002, ex(1), "Windows Vista", "Service Pack 4"},
        VersionRow{2, 6, 0, 6002, ex(1, Personal), "Windows Vista", "Service Pack 4"},
        VersionRow{2, 6, 0, 6002, ex(2), "Windows Server 2008", "Service Pack 4"},
        VersionRow{2, 6, 0, 6002, ex(3, Datacenter), "Windows Server 2008", "Service Pack 4"},
        VersionRow{2, 6, 1, 7601, ex(1), "Windows 7", "Service Pack 4"},
        VersionRow{2, 6, 1, 7601, ex(3), "Windows Server 2008 R2", "Service Pack 4"},
        VersionRow{2, 6, 2, 9200, ex(1), "Windows 8", "Service Pack 4"},
        VersionRow{2, 6, 2, 9200, ex(2), "Windows Server 2012", "Service Pack 4"},
        VersionRow{2, 6, 3, 9600, ex(1), "Windows 8.1", "Service Pack 4"},
        VersionRow{2, 6, 3, 9600, ex(3, Web), "Windows Server 2012 R2", "Service Pack 4"},
        VersionRow{2, 6, 3, 9600, NoEx, "WinInconnu", "Service Pack 4"},
        VersionRow{2, 6, 4, 9841, ex(1), "WinInconnu", "Service Pack 4"},
        VersionRow{2, 10, 0, 10240, ex(1), "Windows 10", "Service Pack 4"},
        VersionRow{2, 10, 0, 21999, ex(1), "Windows 10", "Service Pack 4"},
        VersionRow{2, 10, 0, 22000, ex(1), "Windows 11", "Service Pack 4"},
        VersionRow{2, 10, 0, 26100, ex(1), "Windows 11", "Service Pack 4"},
        VersionRow{2, 10, 0, 14393, ex(3), "Windows Server 2016", "Service Pack 4"},
        VersionRow{2, 10, 0, 17763, ex(2), "Windows Server 2019", "Service Pack 4"},
        VersionRow{2, 10, 0, 20348, ex(3), "Windows Server 2022", "Service Pack 4"},
        VersionRow{2, 10, 0, 26100, ex(3), "Windows Server 2025", "Service Pack 4"},
        VersionRow{2, 10, 0, 19045, NoEx, "WinInconnu", "Service Pack 4"},
        VersionRow{2, 10, 1, 30000, ex(1), "WinInconnu", "Service Pack 4"},
        VersionRow{2, 11, 0, 30000, ex(1), "WinInconnu", "Service Pack 4"},
        VersionRow{3, 5, 1, 2600, ex(1), "WinInconnu", ""}));

// On the NT family the pack name and the trimmed edition are joined with a space.
TEST_F(FactsFixture, OsNameComesFromThePackWithItsEditionOnTheNtFamily) {
    platform.PackData.OperatingSystem.OSName = "Microsoft Windows XP";
    platform.PackData.OperatingSystem.OSEdition = "Professional ";
    platform.PackData.OperatingSystem.CSD = "Service Pack 2 ";
    CollectOsName(ctx);
    EXPECT_EQ(record.OsName, "Microsoft Windows XP Professional");
    EXPECT_EQ(record.OsServicePack, "Service Pack 2 "); // the pack's CSD is not trimmed
}

TEST_F(FactsFixture, Windows11KeepsWindows10InItsProductNameAndIsNamedRightly) {
    struct Case {
        std::uint32_t major, minor, build;
        std::string packName, name;
    };
    // The pack keeps "Windows 10" in the name on builds 22000 and later; the reader swaps in
    // "Windows 11" only on version 10.0 from build 22000 and only as a whole word, so "Windows
    // 100" and the 6.3 case stay as they are.
    const std::vector<Case> cases = {
        {10, 0, 22000, "Windows 10 Pro", "Windows 11 Pro"},
        {10, 0, 22631, "Microsoft Windows 10 Enterprise", "Microsoft Windows 11 Enterprise"},
        {10, 0, 21999, "Windows 10 Pro", "Windows 10 Pro"},
        {10, 0, 26100, "Windows Server 2025 Standard", "Windows Server 2025 Standard"},
        {10, 0, 22000, "Windows 100 Pro", "Windows 100 Pro"},
        {6, 3, 22000, "Windows 10 Pro", "Windows 10 Pro"},
    };
    for (const Case& c : cases) {
        platform.VersionValue = {platform::kPlatformWindowsNt, c.major, c.minor, c.build, ""};
        platform.PackData.OperatingSystem.OSName = c.packName;
        platform.PackData.OperatingSystem.OSEdition = "";
        EXPECT_EQ(ReadOsNameFromPack(ctx).Name, c.name) << c.packName << " " << c.build;
    }
}

TEST_F(FactsFixture, OsNameOfThe9xFamilyIsThePackNameAlone) {
    use9xFamily();
    platform.PackData.OperatingSystem.OSName = "Windows 98 ";
    platform.PackData.OperatingSystem.OSEdition = "SE";
    // Neither trimmed nor joined with the edition.
    EXPECT_EQ(ReadOsNameFromPack(ctx).Name, "Windows 98 ");
}

TEST_F(FactsFixture, WithoutPackNameTheVersionTableReplacesBothItems) {
    // Version 4.10.2222 gives both name and service pack, and the pack's CSD is dropped with the
    // pack name.
    use9xFamily(10, 2222);
    platform.PackData.OperatingSystem.CSD = "pack CSD";
    CollectOsName(ctx);
    EXPECT_EQ(record.OsName, "Windows 98");
    EXPECT_EQ(record.OsServicePack, "Second Edition");
}

TEST_F(FactsFixture, AFailingPackFallsBackSilentlyToTheVersionTable) {
    platform.PackData.OperatingSystem.OSName = "Microsoft Windows XP";
    // The throwing edition read makes the pack reader return an empty name without a log entry;
    // the step then takes the recorded profile's version, which the table names XP Professional
    // with Service Pack 2.
    inject("OperatingSystem.OSEdition");
    EXPECT_EQ(ReadOsNameFromPack(ctx).Name, "");
    CollectOsName(ctx);
    EXPECT_EQ(record.OsName, "Windows XP Professional");
    EXPECT_EQ(record.OsServicePack, "Service Pack 2");
    EXPECT_TRUE(runLog().empty());
}

// --- OS details ---------------------------------------------------------------------------------

const char* const kDetailKeys[] = {
    "ErrProductID",       "ErrProductKey",           "ErrRegisteredUser",
    "ErrRegisteredOrg",   "ErrDisplayName",          "ErrFullCountryCode",
    "ErrFullLocalizeLanguage", "ErrInternationalMonetarySymbol", "ErrShortDateFormat",
    "ErrLongDateFormat",  "ErrTimeFormat"};
// Same order as the log keys above, so index i of one matches index i of the other; the fifth key,
// ErrDisplayName, belongs to TimeZone.
const char* const kDetailProperties[] = {
    "ProductID",       "ProductKey",           "RegisteredUser",
    "RegisteredOrg",   "TimeZone",             "FullCountryCode",
    "FullLocalizeLanguage", "InternationalMonetarySymbol", "ShortDateFormat",
    "LongDateFormat",  "TimeFormat"};

class OsDetailsTest : public FactsFixture {
protected:
    void SetUp() override {
        FactsFixture::SetUp();
        auto& os = platform.PackData.OperatingSystem;
        // Only this item keeps its trailing spaces in the details; every other one is trimmed.
        os.ProductID = "55274-640-1011873-23081  ";
        os.ProductKey = " BCDFG-HJKMP ";
        os.RegisteredUser = " Jean ";
        os.RegisteredOrg = "Ville\t";
        os.TimeZone = " Eastern Standard Time";
        // Country, language, monetary symbol, short date, long date and time format, in that
        // order.
        os.LocaleInfo = {" Canada", "French (Canada) ", "CAD", "yyyy-MM-dd", "d MMMM yyyy", " HH:mm:ss "};
        // The step reads these values only after this refresh of the operating system section.
        pack.OperatingSystem.Refresh();
    }
};

TEST_F(OsDetailsTest, ElevenLinesInOrderAllTrimmedButTheProductIdentifier) {
    CollectOsDetails(ctx);
    EXPECT_EQ(record.OsDetails,
              (TextList{"55274-640-1011873-23081  ", "BCDFG-HJKMP", "Jean", "Ville", "Eastern Standard Time", "Canada",
                        "French (Canada)", "CAD", "yyyy-MM-dd", "d MMMM yyyy", "HH:mm:ss"}));
    EXPECT_TRUE(runLog().empty());
}

TEST_F(OsDetailsTest, OneFailingItemLeavesItsLineEmptyAndWritesItsRecord) {
    inject("OperatingSystem.TimeZone", "EOSError", "Access is denied");
    const TextList details = ReadOsDetails(ctx);
    ASSERT_EQ(details.size(), 11u);
    EXPECT_EQ(details[4], "");
    EXPECT_EQ(details[3], "Ville");
    EXPECT_EQ(details[5], "Canada");
    const auto log = runLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log.at("ErrDisplayName"), "2700 Erreur lors de la recherche des informations du DisplayName "
                                        "Access is denied Exception Class = EOSError");
}

TEST_F(OsDetailsTest, EveryItemFailingGivesElevenEmptyLinesAndElevenRecords) {
    // Every property fails, so all eleven guards fire.
    for (const char* property : kDetailProperties) inject(std::string("OperatingSystem.") + property, "EConvertError", "bad");
    const TextList details = ReadOsDetails(ctx);
    EXPECT_EQ(details, TextList(11, ""));
    const auto log = runLog();
    ASSERT_EQ(log.size(), 11u);
    for (const char* key : kDetailKeys)
        EXPECT_EQ(log.at(key), std::string("2700 Erreur lors de la recherche des informations du ") + (key + 3) +
                                   " bad Exception Class = EConvertError");
}

TEST_F(OsDetailsTest, RecordsGoToTheRunLogInMacMode) {
    // The log file follows the base name while its section stays the workstation name that
    // logEntries looks for.
    run.FileBaseName = "000C29ABCDEF";
    inject("OperatingSystem.ProductID");
    ReadOsDetails(ctx);
    EXPECT_EQ(logEntries("000C29ABCDEF").count("ErrProductID"), 1u);
    EXPECT_TRUE(logEntries("PC01").empty());
}

TEST_F(OsDetailsTest, The9xFamilyTakesAnEmptyProductKeyFromTheRegistry) {
    use9xFamily();
    // A product key that trims to nothing makes the 9x family read this registry value, trimmed.
    platform.PackData.OperatingSystem.ProductKey = "  ";
    pack.OperatingSystem.Refresh();
    platform.SetRegistryValue("SOFTWARE\\Microsoft\\Windows\\CurrentVersion", "ProductKey", platform::regSz(" 12345-OEM "));
    EXPECT_EQ(ReadOsDetails(ctx)[1], "12345-OEM");

    run.NtFamily = true; // the NT family never looks there
    EXPECT_EQ(ReadOsDetails(ctx)[1], "");
}

TEST_F(OsDetailsTest, AFailingLegacyProductKeyIsRecordedUnderTheProductKey) {
    use9xFamily();
    platform.PackData.OperatingSystem.ProductKey = "";
    pack.OperatingSystem.Refresh();
    inject("Registry");
    EXPECT_EQ(ReadOsDetails(ctx)[1], "");
    EXPECT_EQ(runLog().count("ErrProductKey"), 1u);
}

TEST_F(FactsFixture, LegacyProductKeyIsEmptyWithoutKeyOrValue) {
    // Neither a missing key nor a key without the ProductKey value throws; both give empty text.
    EXPECT_EQ(ReadLegacyProductKey(platform), "");
    platform.AddRegistryKey("SOFTWARE\\Microsoft\\Windows\\CurrentVersion");
    EXPECT_EQ(ReadLegacyProductKey(platform), "");
}

// --- RAM size -----------------------------------------------------------------------------------

struct RamRow {
    std::uint64_t bytes;
    const char* megabytes;
};

class RamSizeTest : public FactsFixture, public ::testing::WithParamInterface<RamRow> {};

TEST_P(RamSizeTest, RoundsToTheNearestMultipleOfEightHalvesToEven) {
    // PhysicalTotal is in bytes; the step takes MiB, rounds to the nearest multiple of 8 with
    // halves going to the even multiple, and writes the MiB count.
    platform.PackData.Memory.PhysicalTotal = GetParam().bytes;
    CollectRamSize(ctx);
    EXPECT_EQ(record.RamSize, GetParam().megabytes);
}

// 536346624 bytes is 511.5 MiB, 63.94 eighths, so 64 x 8 = 512; 1073741823 bytes is one byte short
// of 1 GiB and also gives 1024.
INSTANTIATE_TEST_SUITE_P(Examples, RamSizeTest,
                         ::testing::Values(RamRow{536346624, "512"},      // 511.5 MiB
                                           RamRow{8589934592, "8192"},
                                           RamRow{1069547520, "1024"},    // 1020 MiB: 127.5 -> 128
                                           RamRow{1086324736, "1040"},    // 1036 MiB: 129.5 -> 130
                                           RamRow{1077936128, "1024"},    // 1028 MiB: 128.5 -> 128
                                           RamRow{1073741823, "1024"},
                                           RamRow{0, "0"}));

TEST_F(FactsFixture, AFailingMemoryRefreshReachesTheStep) {
    // The refresh failure escapes the step and the record keeps its empty value.
    inject("Memory.Refresh");
    EXPECT_THROW(CollectRamSize(ctx), EOSError);
    EXPECT_EQ(record.RamSize, "");
}

// --- OEM model ----------------------------------------------------------------------------------

TEST_F(FactsFixture, OemModelIsProductThenMakerInBrackets) {
    const char* key = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\WindowsUpdate\\OemInfo";
    // Without the key both values are missing and the text is empty.
    EXPECT_EQ(ReadOemModel(platform), "");
    platform.SetRegistryValue(key, "WbemProduct", platform::regSz(" OptiPlex GX260 "));
    // A product without a maker stands alone; the trimmed maker is added in parentheses once it
    // exists.
    EXPECT_EQ(ReadOemModel(platform), "OptiPlex GX260");
    platform.SetRegistryValue(key, "WbemOem", platform::regSz(" Dell "));
    EXPECT_EQ(ReadOemModel(platform), "OptiPlex GX260 (Dell)");
}

} // namespace
} // namespace varnolt::agent::testing

// Version answers, as the kernel or GetVersionExA give them on real machines, through the version
// facts to the name of the system's version table; and the OS part of the pack from the registry.
#include <gtest/gtest.h>

#include "agent/facts/OsFacts.h"
#include "platform/profile/ProfilePlatform.h"
#include "platform/win32/answers/OsFactsAnswers.h"
#include "platform/win32/answers/VersionAnswers.h"

namespace varnolt::platform::win32 {
namespace {

using namespace std::string_literals;

// szCSDVersion as the ANSI call leaves it: the text, then NULs to the end of its 128 bytes.
std::string csdBuffer(const std::string& text) { return text + std::string(128 - text.size(), '\0'); }

// answer is the raw input. build and csd are the expected basic facts, and name and servicePack
// come from the version table.
struct VersionCase {
    const char* what;
    OsVersionAnswer answer;
    std::uint32_t build;
    std::string csd;
    std::string name, servicePack; // the version table's
};

class VersionAnswerTest : public ::testing::TestWithParam<VersionCase> {};

// Two stages are checked: osVersionFactsOf turns the raw answer into facts, then
// ReadOsNameFromVersion reads the table name from a profile platform holding only those facts.
// ASSERT_EQ stops the test before extended is dereferenced when only one side has it.
TEST_P(VersionAnswerTest, GivesTheVersionFactsAndTheTableName) {
    const VersionCase& c = GetParam();
    const OsVersionFacts facts = osVersionFactsOf(c.answer);
    EXPECT_EQ(facts.basic.PlatformId, c.answer.platformId) << c.what;
    EXPECT_EQ(facts.basic.Major, c.answer.major) << c.what;
    EXPECT_EQ(facts.basic.Minor, c.answer.minor) << c.what;
    EXPECT_EQ(facts.basic.Build, c.build) << c.what;
    EXPECT_EQ(facts.basic.CSD, c.csd) << c.what;
    ASSERT_EQ(facts.extended.has_value(), c.answer.extended.has_value()) << c.what;
    if (facts.extended) {
        EXPECT_EQ(facts.extended->ProductType, c.answer.extended->ProductType) << c.what;
        EXPECT_EQ(facts.extended->SuiteMask, c.answer.extended->SuiteMask) << c.what;
    }

    profile::ProfilePlatform platform;
    platform.VersionValue = facts.basic;
    platform.VersionExValue = facts.extended;
    const agent::OsNameFacts name = agent::ReadOsNameFromVersion(platform);
    EXPECT_EQ(name.Name, c.name) << c.what;
    EXPECT_EQ(name.ServicePack, c.servicePack) << c.what;
}

// On 9x the build keeps the low word: 0x040A08AE gives 0x08AE = 2222, and 0x040003B6 + 600 gives
// 0x03B6 + 600 = 950 + 600 = 1550. The CSD keeps its spaces (" A "), and the table turns " A "
// into Second Edition and " B" into OSR2. NT 4 with no extended facts gets the name "WinInconnu"
// and keeps its service pack. A 128-byte CSD with no NUL is kept whole. Windows 10, 11 and Server
// 2022 all answer 10.0, so only their builds (19045, 22631, 20348) and product types tell them
// apart.
INSTANTIATE_TEST_SUITE_P(
    Answers, VersionAnswerTest,
    ::testing::Values(
        VersionCase{"Windows 98 SE: the build's high word repeats the version",
                    {kPlatformWindows9x, 4, 10, 0x040A08AE, csdBuffer(" A "), std::nullopt}, 2222, " A ",
                    "Windows 98", "Second Edition"},
        VersionCase{"Windows 95 OSR2", {kPlatformWindows9x, 4, 0, 0x040003B6 + 600, csdBuffer(" B"), std::nullopt},
                    1550, " B", "Windows 95", "OSR2"},
        VersionCase{"NT 4 before SP6: the basic structure only",
                    {kPlatformWindowsNt, 4, 0, 1381, csdBuffer("Service Pack 5"), std::nullopt}, 1381,
                    "Service Pack 5", "WinInconnu", "Service Pack 5"},
        VersionCase{"XP Home SP2", {kPlatformWindowsNt, 5, 1, 2600, csdBuffer("Service Pack 2"),
                                    OsVersionEx{kProductWorkstation, kSuitePersonal}},
                    2600, "Service Pack 2", "Windows XP Home Edition", "Service Pack 2"},
        VersionCase{"2003 Web Edition", {kPlatformWindowsNt, 5, 2, 3790, csdBuffer(""),
                                         OsVersionEx{kProductServer, kSuiteBlade}},
                    3790, "", "Windows 2003 Web Edition", ""},
        VersionCase{"a service-pack text that fills its buffer has no NUL",
                    {kPlatformWindowsNt, 5, 1, 2600, std::string(128, 'S'), OsVersionEx{kProductWorkstation, 0}},
                    2600, std::string(128, 'S'), "Windows XP Professional", std::string(128, 'S')},
        VersionCase{"Windows 10 by build", {kPlatformWindowsNt, 10, 0, 19045, "", OsVersionEx{kProductWorkstation, 0x100}},
                    19045, "", "Windows 10", ""},
        VersionCase{"Windows 11 by build", {kPlatformWindowsNt, 10, 0, 22631, "", OsVersionEx{kProductWorkstation, 0x100}},
                    22631, "", "Windows 11", ""},
        VersionCase{"Windows Server 2022 by build", {kPlatformWindowsNt, 10, 0, 20348, "",
                                                     OsVersionEx{kProductDomainController, 0x110}},
                    20348, "", "Windows Server 2022", ""}));

// The product name still says Windows 10 on build 22631, and TodaysWindowsName must replace it by
// Windows 11 while keeping the "Pro" suffix.
TEST(VersionAnswer, Windows11KeepsWindows10InItsProductNameAndTheBuildRenamesIt) {
    const OsVersionFacts facts =
        osVersionFactsOf({kPlatformWindowsNt, 10, 0, 22631, "", OsVersionEx{kProductWorkstation, 0x100}});
    EXPECT_EQ(agent::TodaysWindowsName("Windows 10 Pro", facts.basic), "Windows 11 Pro");
}

// --- The OS part of the pack: the setup key, the edition, the time zone --------------------------

constexpr const char* kNtSetup = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
// The NT family and the 9x family each keep their setup values under their own key.
constexpr const char* k9xSetup = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";

// answers() gives local answers with a time-zone standard name, or nullopt for a failed query, and
// a country code. addTimeZone writes the Std and Display values under "<setup>\Time Zones\<key>".
// xp and win98 are the version answers passed in.
class OsFactsAnswerTest : public ::testing::Test {
protected:
    OsLocalAnswers answers(std::optional<std::string> zone = "Romance Standard Time") {
        OsLocalAnswers local;
        local.timeZoneStandardName = std::move(zone);
        local.locale.FullCountryCode = "France";
        return local;
    }
    void addTimeZone(const char* setup, const std::string& key, const std::string& std, const std::string& display) {
        const std::string path = std::string(setup) + "\\Time Zones\\" + key;
        platform.SetRegistryValue(path, "Std", regSz(std));
        platform.SetRegistryValue(path, "Display", regSz(display));
    }
    profile::ProfilePlatform platform;
    const OsVersion xp{kPlatformWindowsNt, 5, 1, 2600, "Service Pack 2"};
    const OsVersion win98{kPlatformWindows9x, 4, 10, 2222, " A "};
};

// ProductName under the 9x key holds "wrong key", so finding it in the result would mean the wrong
// key was read. The registry's "Service Pack 3" wins over the version's "Service Pack 2".
// RegisteredOrg is not set, so it comes back empty. The Personal suite on a workstation gives
// "Home Edition".
TEST_F(OsFactsAnswerTest, NtFamilyReadsTheNtSetupKey) {
    platform.SetRegistryValue(kNtSetup, "ProductName", regSz("Microsoft Windows XP"));
    platform.SetRegistryValue(kNtSetup, "CSDVersion", regSz("Service Pack 3"));
    platform.SetRegistryValue(kNtSetup, "ProductId", regSz("55274-640-1011873-23081"));
    platform.SetRegistryValue(kNtSetup, "RegisteredOwner", regSz("Compta"));
    platform.SetRegistryValue(k9xSetup, "ProductName", regSz("wrong key"));
    addTimeZone(kNtSetup, "Romance Standard Time", "Romance Standard Time", "(GMT+01:00) Paris");
    const auto os = operatingSystemFactsOf(platform.registry(), xp,
                                           OsVersionEx{kProductWorkstation, kSuitePersonal}, answers());
    EXPECT_EQ(os.OSName, "Microsoft Windows XP");
    EXPECT_EQ(os.CSD, "Service Pack 3");
    EXPECT_EQ(os.ProductID, "55274-640-1011873-23081");
    EXPECT_EQ(os.RegisteredUser, "Compta");
    EXPECT_EQ(os.RegisteredOrg, "");
    EXPECT_EQ(os.OSEdition, "Home Edition");
    EXPECT_EQ(os.TimeZone, "(GMT+01:00) Paris");
    EXPECT_EQ(os.LocaleInfo.FullCountryCode, "France");
}

// SubVersionNumber becomes the CSD. A DigitalProductId is present, yet the product key stays
// empty, and with no extended facts there is no edition.
TEST_F(OsFactsAnswerTest, The9xFamilyReadsItsOwnKeyAndNoProductKey) {
    platform.SetRegistryValue(k9xSetup, "ProductName", regSz("Microsoft Windows 98"));
    platform.SetRegistryValue(k9xSetup, "SubVersionNumber", regSz(" A "));
    platform.SetRegistryValue(k9xSetup, "DigitalProductId", regBinary(std::string(164, '\x01')));
    const auto os = operatingSystemFactsOf(platform.registry(), win98, std::nullopt, answers());
    EXPECT_EQ(os.OSName, "Microsoft Windows 98");
    EXPECT_EQ(os.CSD, " A ");
    EXPECT_EQ(os.ProductKey, "");
    EXPECT_EQ(os.OSEdition, "");
}

// With no setup key the name stays empty and the CSD falls back to the version's "Service Pack 2".
TEST_F(OsFactsAnswerTest, MissingSetupKeyLeavesTheVersionsServicePack) {
    const auto os = operatingSystemFactsOf(platform.registry(), xp, std::nullopt, answers());
    EXPECT_EQ(os.OSName, "");
    EXPECT_EQ(os.CSD, "Service Pack 2");
    EXPECT_EQ(os.OSEdition, "");
}

// A zone is found by its Std value, compared in any letter case, or else by its key name, as with
// Tokyo, which has no Std. An empty Display, or a name in no entry, gives the standard name
// itself, and a failed query (nullopt) gives an empty text.
TEST_F(OsFactsAnswerTest, TimeZoneIsTheListsDisplayNameElseTheStandardName) {
    struct Case {
        const char* what;
        std::optional<std::string> standardName;
        std::string expected;
    };
    addTimeZone(kNtSetup, "W. Europe Standard Time", "W. Europe Standard Time", "(GMT+01:00) Berlin");
    addTimeZone(kNtSetup, "Romance", "Paris, Madrid", "(GMT+01:00) Paris");
    platform.SetRegistryValue(std::string(kNtSetup) + "\\Time Zones\\Tokyo Standard Time", "Display",
                              regSz("(GMT+09:00) Tokyo"));
    platform.SetRegistryValue(std::string(kNtSetup) + "\\Time Zones\\Empty Display", "Std", regSz("Empty Display"));
    const Case cases[] = {
        {"found by its Std value", "Paris, Madrid", "(GMT+01:00) Paris"},
        {"found by its Std value, any case", "w. europe standard time", "(GMT+01:00) Berlin"},
        {"found by its key name", "Tokyo Standard Time", "(GMT+09:00) Tokyo"},
        {"a zone with an empty display name", "Empty Display", "Empty Display"},
        {"not in the list", "Mars Time", "Mars Time"},
        {"the time zone query failed", std::nullopt, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(operatingSystemFactsOf(platform.registry(), xp, std::nullopt, answers(c.standardName)).TimeZone,
                  c.expected)
            << c.what;
}

// Only NT 5.1 and 5.2 with extended facts get a name: Datacenter wins when the Enterprise bit is
// also set, Blade gives "Web Edition", and a server with no suite bit gives "Standard Edition".
// Missing extended facts, NT 6.1 and 9x all give an empty text.
TEST(EditionName, FollowsProductTypeAndSuiteUpTo2003) {
    struct Case {
        OsVersion version;
        std::optional<OsVersionEx> ex;
        const char* edition;
    };
    const OsVersion xp{kPlatformWindowsNt, 5, 1, 2600, ""};
    const OsVersion server2003{kPlatformWindowsNt, 5, 2, 3790, ""};
    const Case cases[] = {
        {xp, OsVersionEx{kProductWorkstation, 0}, "Professional"},
        {xp, OsVersionEx{kProductWorkstation, kSuitePersonal}, "Home Edition"},
        {server2003, OsVersionEx{kProductServer, kSuiteDatacenter | kSuiteEnterprise}, "Datacenter Edition"},
        {server2003, OsVersionEx{kProductDomainController, kSuiteEnterprise}, "Enterprise Edition"},
        {server2003, OsVersionEx{kProductServer, kSuiteBlade}, "Web Edition"},
        {server2003, OsVersionEx{kProductServer, 0}, "Standard Edition"},
        {xp, std::nullopt, ""},
        {{kPlatformWindowsNt, 6, 1, 7601, ""}, OsVersionEx{kProductWorkstation, 0}, ""},
        {{kPlatformWindows9x, 4, 10, 2222, ""}, OsVersionEx{kProductWorkstation, 0}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(editionName(c.version, c.ex), c.edition) << c.version.Major << "." << c.version.Minor;
}

} // namespace
} // namespace varnolt::platform::win32

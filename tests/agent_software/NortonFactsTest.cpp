// Norton AntiVirus: definitions date and subscription days left.
#include <gmock/gmock.h>

#include <chrono>
#include <ctime>

#include "SoftwareFixture.h"
#include "shared/DateTime.h"

namespace varnolt::agent {
namespace {

namespace fs = std::filesystem;

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using varnolt::testing::kOsLine;

// The tests expect this file under the Common Files folder: when the lookup of that folder fails,
// the definitions line disappears like it does when the file is absent.
const std::string kDefinitions = "C:\\Program Files\\Common Files\\Symantec Shared\\Virusdefs\\definfo.dat";
const std::string kNavFolder = "C:\\Program Files\\Norton AntiVirus";
// The session file is looked for inside the folder that the NAV registry value names. The tests
// register that folder both with and without a final backslash and expect the same file to be
// found.
const std::string kSession = kNavFolder + "\\navsess.txt";

class NortonFacts : public varnolt::testing::SoftwareFixture {
protected:
    // Gives the file a local modification time on 10 January 2004; returns that date-time.
    TDateTime setModifiedOn10January2004(const fs::path& file, int hour, int minute) {
        // The broken-down local time is turned into seconds by mktime, so the file gets the
        // wall-clock time given here in this machine's time zone.
        std::tm local{};
        local.tm_year = 2004 - 1900;
        local.tm_mon = 0;
        local.tm_mday = 10;
        local.tm_hour = hour;
        local.tm_min = minute;
        // A value of -1 lets mktime decide whether daylight saving applies on that date, instead
        // of forcing one answer and shifting the result by an hour.
        local.tm_isdst = -1;
        const std::time_t seconds = std::mktime(&local);
        // The time_t goes through system_clock and then into the file clock with from_sys, because
        // last_write_time only takes the file clock's time points.
        fs::last_write_time(file, fs::file_time_type::clock::from_sys(std::chrono::system_clock::from_time_t(seconds)));
        TDateTime day = 0;
        // An encoding failure shows up as a failed expectation here; otherwise the test would
        // quietly go on from day 0.
        EXPECT_TRUE(TryEncodeDate(2004, 1, 10, day));
        // The time of day becomes a fraction of a day. For example, 19:12 gives 1152 / 1440 = 0.8
        // and 12:00 gives 0.5, which are the fractions the subscription cases use.
        return day + (hour * 60 + minute) / 1440.0;
    }
};

struct DefinitionsCase {
    const char* What;
    const char* File;
    const char* Line; // nullptr: no line
};
// Lets gtest print each case by its name instead of dumping the raw pointers.
void PrintTo(const DefinitionsCase& c, std::ostream* out) { *out << c.What; }

class NortonDefinitions : public NortonFacts, public ::testing::WithParamInterface<DefinitionsCase> {};

TEST_P(NortonDefinitions, CurDefsGivesYearMonthAndDay) {
    addFile(kDefinitions, GetParam().File);
    std::vector<std::string> expected{kOsLine};
    // The list is sorted, so the Norton line, when there is one, comes after the operating system
    // line.
    if (GetParam().Line) expected.push_back(GetParam().Line);
    EXPECT_THAT(list(), ElementsAreArray(expected));
}

// Year, month and day are taken by position from the value: four characters, then two, then two.
// With the quote kept, "\"20031215" splits into "\"200", "31" and "21". A value that is absent or
// short leaves its fields empty, but the slashes stay.
INSTANTIATE_TEST_SUITE_P(
    Files, NortonDefinitions,
    ::testing::Values(
        DefinitionsCase{"Revision18", "[DefDates]\r\nCurDefs=20031215.018\r\nLastDefs=20031210.003\r\n",
                        "Norton Current Virus Defs 2003/12/15"},
        DefinitionsCase{"NoEntry", "[DefDates]\r\n", "Norton Current Virus Defs //"},
        DefinitionsCase{"Short", "[DefDates]\r\nCurDefs=200312\r\n", "Norton Current Virus Defs 2003/12/"},
        // Read in literal mode: the quote stays and shifts the characters.
        DefinitionsCase{"Quoted", "[DefDates]\r\nCurDefs=\"20031215.018\"\r\n", "Norton Current Virus Defs \"200/31/21"}),
    [](const ::testing::TestParamInfo<DefinitionsCase>& info) { return std::string(info.param.What); });

// Each of these three situations ends the same way: no definitions line, and no error reaches the
// caller.
TEST_F(NortonFacts, DefinitionsThatCannotBeFoundOrReadAddNothing) {
    EXPECT_THAT(list(), ElementsAre(kOsLine)); // no file

    addFile(kDefinitions, "[DefDates]\r\nCurDefs=20031215.018\r\n");
    // A failed read of the definitions file is absorbed, unlike a failed read of the session file,
    // which the last test expects to be thrown.
    platform.Failures["ReadWholeFile"] = {"EFOpenError", "Cannot open file. Access is denied"};
    EXPECT_THAT(list(), ElementsAre(kOsLine));

    // Clearing first means only the folder lookup fails, while reading the file itself would work.
    platform.Failures.clear();
    platform.Failures["CommonFilesFolder"] = {"EOSError", "The system cannot find the path specified"};
    EXPECT_THAT(list(), ElementsAre(kOsLine));
}

struct SubscriptionCase {
    const char* What;
    const char* SessionLine;
    int Hour, Minute;  // of the file's modification on 10 January 2004
    int DaysAfterFile; // today, counted in days from that date
    const char* Line;  // nullptr: no line
};
void PrintTo(const SubscriptionCase& c, std::ostream* out) { *out << c.What; }

class NortonSubscription : public NortonFacts, public ::testing::WithParamInterface<SubscriptionCase> {};

TEST_P(NortonSubscription, DaysLeftAreCutTowardZero) {
    const SubscriptionCase& c = GetParam();
    platform.SetRegistryValue("SOFTWARE\\Symantec\\InstalledApps", "NAV", platform::regSz(kNavFolder));
    // The case's line comes before a second matching line worth 999. No case ever gives 999, and a
    // bad first value gives no line at all, so the first matching line decides the result.
    const fs::path session = addFile(kSession, std::string("[Session]\r\nOther=1\r\n") + c.SessionLine +
                                                   "\r\nSubscriptions.61D460E0-07C0-11d3-A985-00A0244D507A."
                                                   "SUBSCRIPTION_LENGTH=999\r\n");
    const TDateTime modified = setModifiedOn10January2004(session, c.Hour, c.Minute);
    // The expected lines only hold if days left are counted against today's date without its time.
    // For example, 365 + 0.5 - 366 = -0.5 gives "0 days left", while counting the 0.75 would give
    // -1.25 and "Expired".
    platform.NowValue = std::trunc(modified) + c.DaysAfterFile + 0.75; // a quarter to six in the evening
    std::vector<std::string> expected{kOsLine};
    if (c.Line) expected.push_back(c.Line);
    EXPECT_THAT(list(), ElementsAreArray(expected));
}

// The name is written in mixed letter case to show that the key is matched regardless of case.
const char* const kLength = "subscriptions.61d460e0-07C0-11D3-a985-00a0244d507a.subscription_length=";

// Because the value is cut toward zero, any result above -1 reads "0 days left", and -1 or below
// reads "Expired".
INSTANTIATE_TEST_SUITE_P(
    Sessions, NortonSubscription,
    ::testing::Values(
        // Ended 0.5 days ago: 365 + 0.5 - 366 = -0.5, cut toward zero.
        SubscriptionCase{"EndedHalfADayAgo", "Subscriptions.61D460E0-07C0-11d3-A985-00A0244D507A.SUBSCRIPTION_LENGTH=365",
                         12, 0, 366, "Norton Antivirus subscription : 0 days left"},
        // Ended 1.2 days ago: 365 + 0.8 - 367 = -1.2.
        SubscriptionCase{"EndedOnePointTwoDaysAgo",
                         "Subscriptions.61D460E0-07C0-11d3-A985-00A0244D507A.SUBSCRIPTION_LENGTH=365", 19, 12, 367,
                         "Norton Antivirus subscription : Expired"},
        SubscriptionCase{"TenAndAHalfDaysLeft", "Subscriptions.61D460E0-07C0-11d3-A985-00A0244D507A.SUBSCRIPTION_LENGTH=365",
                         12, 0, 355, "Norton Antivirus subscription : 10 days left"},
        SubscriptionCase{"LetterCaseOfTheNameIgnored", "x.subscriptions.61d460e0-07C0-11D3-a985-00a0244d507a.subscription_length=30",
                         0, 0, 0, "Norton Antivirus subscription : 30 days left"},
        SubscriptionCase{"NotAnInteger", "Subscriptions.61D460E0-07C0-11d3-A985-00A0244D507A.SUBSCRIPTION_LENGTH=365 days",
                         12, 0, 0, nullptr},
        SubscriptionCase{"EmptyValue", "Subscriptions.61D460E0-07C0-11d3-A985-00A0244D507A.SUBSCRIPTION_LENGTH=", 12, 0, 0,
                         nullptr}),
    [](const ::testing::TestParamInfo<SubscriptionCase>& info) { return std::string(info.param.What); });

TEST_F(NortonFacts, SubscriptionNeedsTheNavFolderAndItsSessionFile) {
    addFile(kSession, std::string(kLength) + "365\r\n");
    EXPECT_THAT(list(), ElementsAre(kOsLine)); // no NAV value

    // An empty NAV value finds nothing, even though a session file exists in the usual folder.
    platform.SetRegistryValue("SOFTWARE\\Symantec\\InstalledApps", "NAV", platform::regSz(""));
    EXPECT_THAT(list(), ElementsAre(kOsLine));

    // This folder is named, but it holds no navsess.txt yet.
    platform.SetRegistryValue("SOFTWARE\\Symantec\\InstalledApps", "NAV", platform::regSz("C:\\Elsewhere\\"));
    EXPECT_THAT(list(), ElementsAre(kOsLine));

    addFile("C:\\Elsewhere\\navsess.txt", "[Session]\r\nNothing=here\r\n");
    EXPECT_THAT(list(), ElementsAre(kOsLine)); // no subscription line
}

// The registered folder ends in a backslash, and the file below is still expected to be the one
// that is read.
TEST_F(NortonFacts, ASessionFileThatCannotBeReadEndsTheStep) {
    platform.SetRegistryValue("SOFTWARE\\Symantec\\InstalledApps", "NAV", platform::regSz(kNavFolder + "\\"));
    addFile(kSession, std::string(kLength) + "365\r\n");
    platform.Failures["ReadWholeFile"] = {"EFOpenError", "Cannot open file. Access is denied"};
    // Unlike the definitions file, a failed read here escapes from the whole listing.
    EXPECT_THROW(list(), EFOpenError);
}

} // namespace
} // namespace varnolt::agent

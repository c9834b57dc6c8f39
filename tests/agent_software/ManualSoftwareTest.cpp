// The administrator's special-software list beside the agent.
#include <gmock/gmock.h>

#include "SoftwareFixture.h"
#include "shared/Errors.h"

namespace varnolt::agent {
namespace {

using ::testing::ElementsAre;
using varnolt::testing::kOsLine;

class ManualSoftware : public varnolt::testing::SoftwareFixture {
protected:
    void SetUp() override {
        SoftwareFixture::SetUp();
        // Every test has this file present, so only the path text decides whether an entry counts.
        addFile("C:\\Tools\\tool.exe");
    }
    // Builds a list with a count of 1 and one entry, using CRLF line ends.
    std::string oneEntry(const std::string& name, const std::string& path) {
        return "[ManualSoftwareCount]\r\nCount=1\r\n[ManualSoftware1]\r\nName=" + name + "\r\nPath=" + path + "\r\n";
    }
};

struct PathCase {
    const char* What;
    // Text for the entry's Path key.
    const char* Path;
    // Whether "Tool" is expected beside the OS line.
    bool Present;
};
void PrintTo(const PathCase& c, std::ostream* out) { *out << c.What; }

class ManualSoftwarePaths : public ManualSoftware, public ::testing::WithParamInterface<PathCase> {};

TEST_P(ManualSoftwarePaths, ThePartsOfThePathAreTestedAsWritten) {
    writeSpecialSoftwareList(oneEntry("Tool", GetParam().Path));
    if (GetParam().Present) {
        EXPECT_THAT(list(), ElementsAre(kOsLine, "Tool"));
    } else {
        EXPECT_THAT(list(), ElementsAre(kOsLine));
    }
}

// The path is split on ';' and each part is checked as written. A leading blank or quotes make the
// file miss, and a folder is no file. Empty parts are skipped, and a path of nothing but empty
// parts adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Paths, ManualSoftwarePaths,
    ::testing::Values(PathCase{"OneExistingFile", "C:\\Tools\\tool.exe", true},
                      PathCase{"SecondFileExists", "C:\\Missing\\a.exe;C:\\Tools\\tool.exe", true},
                      PathCase{"SecondPartWithLeadingBlank", "C:\\Missing\\a.exe; C:\\Tools\\tool.exe", false},
                      PathCase{"ThirdFileExists", "C:\\a.exe;C:\\b.exe;C:\\Tools\\tool.exe", true},
                      PathCase{"FirstPartThenSemicolon", "C:\\Tools\\tool.exe;", true},
                      PathCase{"EmptyFirstPart", ";C:\\Tools\\tool.exe", true},
                      PathCase{"QuotedPathKeepsItsQuotes", "\"C:\\Tools\\tool.exe\"", false},
                      PathCase{"QuotedPartsKeepTheirQuotes", "\"C:\\Missing\\a.exe\";\"C:\\Tools\\tool.exe\"", false},
                      PathCase{"AFolderIsNoFile", "C:\\Tools", false},
                      PathCase{"EmptyPath", "", false},
                      PathCase{"OnlySemicolons", ";;", false}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.What); });

TEST_F(ManualSoftware, NamesAreAddedOnceLetterCaseIgnoredAndKeepTheirQuotes) {
    // "Tool" is already listed from the uninstall data, so "TOOL" from the list is not added
    // again.
    addUninstall("t", "Tool");
    // Entries 3 and 4, an empty Name and a missing Name, both give "", which is added only once.
    // Entry 5's missing file leaves it out.
    writeSpecialSoftwareList("[ManualSoftwareCount]\r\nCount=5\r\n"
                             "[ManualSoftware1]\r\nName=TOOL\r\nPath=C:\\Tools\\tool.exe\r\n"
                             "[ManualSoftware2]\r\nName=\"Quoted\" Tool\r\nPath=C:\\Tools\\tool.exe\r\n"
                             "[ManualSoftware3]\r\nName=\r\nPath=C:\\Tools\\tool.exe\r\n"
                             "[ManualSoftware4]\r\nPath=C:\\Tools\\tool.exe\r\n"
                             "[ManualSoftware5]\r\nName=Absent\r\nPath=C:\\Missing\\a.exe\r\n");
    EXPECT_THAT(list(), ElementsAre("", "\"Quoted\" Tool", kOsLine, "Tool"));
}

TEST_F(ManualSoftware, OnlyTheEntriesUpToTheCountAreRead) {
    // With Count=2 the loop never reaches section 3. The missing section 2 adds nothing.
    writeSpecialSoftwareList("[ManualSoftwareCount]\r\nCount=2\r\n"
                             "[ManualSoftware1]\r\nName=First\r\nPath=C:\\Tools\\tool.exe\r\n"
                             "[ManualSoftware3]\r\nName=Third\r\nPath=C:\\Tools\\tool.exe\r\n");
    EXPECT_THAT(list(), ElementsAre("First", kOsLine));
}

TEST_F(ManualSoftware, AHugeCountReadsTheEntriesTheFileHolds) {
    // A huge count does not make the step try every number. Section names match without case, but
    // "02" is not 2. Where a section repeats, the later Name wins ("Near again").
    writeSpecialSoftwareList("[ManualSoftwareCount]\r\nCount=2147483647\r\n"
                             "[manualsoftware2000000000]\r\nName=Far\r\nPath=C:\\Tools\\tool.exe\r\n"
                             "[ManualSoftware02]\r\nName=Not this one\r\nPath=C:\\Tools\\tool.exe\r\n"
                             "[ManualSoftware1]\r\nName=Near\r\nPath=C:\\Tools\\tool.exe\r\n"
                             "[ManualSoftware1]\r\nName=Near again\r\nPath=C:\\Tools\\tool.exe\r\n");
    EXPECT_THAT(list(), ElementsAre("Far", kOsLine, "Near again"));
}

TEST_F(ManualSoftware, AListBeyondSixteenMebibytesIsRefusedAndTheOtherSoftwareStays) {
    const std::string entry = oneEntry("Tool", "C:\\Tools\\tool.exe");
    // Exactly 16 MiB.
    const std::uint64_t limit = std::uint64_t{16} << 20;
    // Padding brings the file to the limit: entry, then limit minus entry size minus 2 semicolons,
    // then CRLF.
    std::string padded = entry + std::string(limit - entry.size() - 2, ';') + "\r\n";
    writeSpecialSoftwareList(padded);
    EXPECT_THAT(list(), ElementsAre(kOsLine, "Tool")) << "a list of exactly 16 MiB is read";
    // One more byte puts the file one past the limit.
    padded.insert(entry.size(), ";");
    writeSpecialSoftwareList(padded);
    try {
        list();
        FAIL() << "no failure";
    } catch (const EFOpenError& failure) {
        EXPECT_TRUE(failure.message().ends_with(". The file is larger than 16 MiB")) << failure.message();
    }
    // The refused list is recorded as the first failure, while the software found elsewhere is
    // still listed.
    const agent::SoftwareListing found = listing();
    EXPECT_THAT(found.Software, ElementsAre(kOsLine));
    EXPECT_TRUE(found.FirstFailure);
}

TEST_F(ManualSoftware, TheFileIsNamedAfterTheAgentAndFoundWhateverItsLetterCase) {
    platform.ExePathValue = (root / "bin" / "Censagent.exe").string();
    // The list file is named after the agent's executable and found whatever its letter case. The
    // other agent's file is ignored.
    writeSpecialSoftwareList(oneEntry("Tool", "C:\\Tools\\tool.exe"), "CENSAGENT.INI");
    writeSpecialSoftwareList(oneEntry("Other agent's tool", "C:\\Tools\\tool.exe"), "Dozuvezad.ini");
    EXPECT_THAT(list(), ElementsAre(kOsLine, "Tool"));
}

TEST_F(ManualSoftware, NoFileZeroOrNegativeCountAddNothing) {
    EXPECT_THAT(list(), ElementsAre(kOsLine));
    // A zero or negative count adds nothing, even when an entry 1 is present.
    for (const char* count : {"0", "-3"}) {
        writeSpecialSoftwareList(std::string("[ManualSoftwareCount]\r\nCount=") + count +
                                 "\r\n[ManualSoftware1]\r\nName=Tool\r\nPath=C:\\Tools\\tool.exe\r\n");
        EXPECT_THAT(list(), ElementsAre(kOsLine)) << count;
    }
}

TEST_F(ManualSoftware, ACountThatIsNotANumberEndsTheStep) {
    // A word, an empty value, a quoted number and a decimal all throw EConvertError instead of
    // counting as zero.
    for (const char* count : {"two", "", "\"1\"", "1.5"}) {
        writeSpecialSoftwareList(std::string("[ManualSoftwareCount]\r\nCount=") + count +
                                 "\r\n[ManualSoftware1]\r\nName=Tool\r\nPath=C:\\Tools\\tool.exe\r\n");
        EXPECT_THROW(list(), EConvertError) << "Count=" << count;
    }
}

} // namespace
} // namespace varnolt::agent

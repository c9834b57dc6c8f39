// The error log: one INI section named after the workstation, one entry per record, each record its
// own open, write, update and close.
#include <gtest/gtest.h>

#include "DriverFixtures.h"
#include "agent/run/ErrorLog.h"

namespace varnolt::agent {
namespace {

using test::ScratchFolder;
using test::logEntries;
using test::readFile;

// Each call rewrites the whole file: the section, its entries, then a blank line, with CRLF
// endings. A repeated key keeps its first position, so the replaced ErrOS still comes before
// ErrCpu.
TEST(ErrorLog, EachRecordIsOnDiskAsSoonAsItIsAddedAndALaterOneReplacesTheSameKey) {
    ScratchFolder folder;
    const std::string log = folder / "PC01.log";
    AddErrorRecord(log, "PC01", "ErrOS", "2700 first");
    EXPECT_EQ(readFile(log), "[PC01]\r\nErrOS=2700 first\r\n\r\n");
    AddErrorRecord(log, "PC01", "ErrCpu", "2700 second");
    AddErrorRecord(log, "PC01", "ErrOS", "2700 third");
    EXPECT_EQ(readFile(log), "[PC01]\r\nErrOS=2700 third\r\nErrCpu=2700 second\r\n\r\n");
}

// An existing file whose name differs only in case is updated in place, and no second file is
// created.
TEST(ErrorLog, ARecordJoinsTheFileThatAnswersToTheNameWhateverItsCase) {
    ScratchFolder folder;
    folder.write("pc01.LOG", "[PC01]\r\nErrParam=2700 x\r\n");
    AddErrorRecord(folder / "PC01.log", "PC01", "ErrMAC", "2700 y");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"pc01.LOG"});
    EXPECT_EQ(logEntries(folder / "pc01.LOG", "PC01"),
              (std::map<std::string, std::string>{{"ErrParam", "2700 x"}, {"ErrMAC", "2700 y"}}));
}

// A folder that does not exist makes the write fail, and the failure propagates as an exception.
TEST(ErrorLog, ALogThatCannotBeWrittenRaises) {
    ScratchFolder folder;
    EXPECT_ANY_THROW(AddErrorRecord(folder / "no-such-folder/PC01.log", "PC01", "ErrOS", "v"));
}

// On failure the record goes to standard error as "key=value" followed by a note naming the log's
// path, and the call returns false. On success it returns true and the entry is in the file.
TEST(ErrorLog, ARecordTheLogCannotTakeGoesToStandardErrorInstead) {
    ScratchFolder folder;
    ::testing::internal::CaptureStderr();
    const bool written = AddErrorRecordOrReport(folder / "no-such-folder/PC01.log", "PC01", "ErrOS", "2700 v");
    const std::string standardError = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(written);
    EXPECT_TRUE(standardError.starts_with("ErrOS=2700 v (the error log ")) << standardError;
    EXPECT_NE(standardError.find("no-such-folder"), std::string::npos) << standardError;

    EXPECT_TRUE(AddErrorRecordOrReport(folder / "PC01.log", "PC01", "ErrOS", "2700 v"));
    EXPECT_EQ(logEntries(folder / "PC01.log", "PC01"), (std::map<std::string, std::string>{{"ErrOS", "2700 v"}}));
}

// The parts are joined as they are: the message carries its own leading blank, the failure text
// follows after one blank, then " Exception Class = " and the class. With an empty stamp, the
// value begins with the message's blank.
TEST(ErrorLog, FailureRecordValue) {
    EXPECT_EQ(FormatFailureRecord("2700", " Erreur lors de la recherche des OS", "Access is denied", "EOSError"),
              "2700 Erreur lors de la recherche des OS Access is denied Exception Class = EOSError");
    EXPECT_EQ(FormatFailureRecord("", " M", "F", "Exception"), " M F Exception Class = Exception");
}

} // namespace
} // namespace varnolt::agent

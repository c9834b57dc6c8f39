/*
 * Tests copyFileWithProgress, the folder listing and mask helpers, and CopyProgressAccount, all on
 * temporary folders. The copy tests check the notifications a copy sends, and that a copy in
 * either mode leaves no partial or temporary file under any name. They also check that links and
 * read-only leftovers at the target are replaced and that read-only sources stay read-only. The
 * account tests feed notifications by hand and check when a new percentage is reported.
 */
#include "WizardTestSupport.h"

#include "shared/Errors.h"
#include "shared/FileNames.h"
#include "wizard/FileCopy.h"
#include "wizard/RepositoryFiles.h"
#include "wizard/RepositoryPreparation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace varnolt::wizard::test {
namespace {

using Kind = CopyNotification::Kind;

TEST(FileCopy, ReportsTheStreamThenEveryChunk) {
    TempFolder folder;
    writeFile(folder / "src.bin", std::string(10, 'x'));
    std::vector<CopyNotification> seen;
    // A chunk size of 4 over 10 bytes gives one StreamStarted, then chunks ending at 4, 8 and 10.
    copyFileWithProgress(folder / "src.bin", folder / "dst.bin", CopyMode::FailIfExists,
                         [&](const CopyNotification& n) { seen.push_back(n); }, 4);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].kind, Kind::StreamStarted);
    EXPECT_EQ(seen[0].totalFileSize, 10u);
    const std::uint64_t transferred[] = {4, 8, 10};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(seen[i + 1].kind, Kind::ChunkFinished);
        EXPECT_EQ(seen[i + 1].transferred, transferred[i]);
    }
    EXPECT_EQ(readFile(folder / "dst.bin"), std::string(10, 'x'));
}

TEST(FileCopy, FailIfExistsLeavesTheExistingFile) {
    TempFolder folder;
    writeFile(folder / "src", "new");
    writeFile(folder / "dst", "old");
    // FailIfExists throws EOSError when the target already exists and keeps its old content.
    EXPECT_THROW(copyFileWithProgress(folder / "src", folder / "dst", CopyMode::FailIfExists, {}), EOSError);
    EXPECT_EQ(readFile(folder / "dst"), "old");
}

// A copy that is cut off (the wizard killed half-way) must not leave a half table in
// NetDB: the next run takes any file there as the repository's own and never copies over it.
TEST(FileCopyDeathTest, InterruptedCopyLeavesNoHalfFileUnderTheTargetName) {
    TempFolder folder;
    const std::string content(64 * 1024, 'x');
    writeFile(folder / "src", content);
    for (const CopyMode mode : {CopyMode::FailIfExists, CopyMode::Overwrite}) {
        std::filesystem::remove(folder / "dst");
        // EXPECT_EXIT runs the copy in a child that exits with code 3 at the first finished chunk,
        // after 4096 of 65536 bytes. The parent then checks that the target name is absent.
        EXPECT_EXIT(copyFileWithProgress(folder / "src", folder / "dst", mode,
                                         [](const CopyNotification& n) {
                                             if (n.kind == Kind::ChunkFinished) std::_Exit(3);
                                         }, 4096),
                    testing::ExitedWithCode(3), "");
        EXPECT_FALSE(std::filesystem::exists(folder / "dst")) << "mode " << static_cast<int>(mode);
        // A later copy in the same mode must still succeed. The final listing shows that no
        // temporary from the killed children remains either.
        copyFileWithProgress(folder / "src", folder / "dst", mode, {}, 4096);
        EXPECT_EQ(readFile(folder / "dst"), content);
    }
    EXPECT_EQ(listFiles(folder.path(), "*"), (std::vector<std::string>{"dst", "src"}));
}

// Within a run that keeps a listing of the folder, the temporaries of cut-off copies are found
// among its names (the folder is not read again); those of other files stay.
TEST(FileCopy, TheTemporariesOfCutOffCopiesGoAlsoWhenTheRunKeepsTheFoldersListing) {
    TempFolder folder;
    writeFile(folder / "src", "whole");
    // Both files follow the temporary-name pattern, but only the one beginning with the target's
    // name belongs to this copy.
    writeFile(folder / "dst.00000000000000A1.tmp", "cut off");
    writeFile(folder / "other.00000000000000A2.tmp", "another file's");
    // Within the scope, folderListingCount shows how many times a folder was actually read.
    const FileNameIndexScope scope;
    const unsigned long before = folderListingCount();
    EXPECT_FALSE(entryExists(folder.path() + "/", "DST")); // the run lists the folder once
    copyFileWithProgress(folder / "src", folder / "dst", CopyMode::Overwrite, {});
    // One read in all: entryExists read the folder and the copy reused that listing, yet it still
    // removed the dst temporary.
    EXPECT_EQ(folderListingCount() - before, 1u);
    EXPECT_EQ(listFiles(folder.path(), "*"), (std::vector<std::string>{"dst", "other.00000000000000A2.tmp", "src"}));
}

TEST(FileCopy, ReadOnlyLeftoverOfACutOffCopyIsReplaced) {
    if (::geteuid() == 0) GTEST_SKIP() << "file permissions do not hold the superuser back";
    TempFolder folder;
    writeFile(folder / "src", "whole");
    for (const CopyMode mode : {CopyMode::FailIfExists, CopyMode::Overwrite}) {
        std::filesystem::remove(folder / "dst");
        // A read-only leftover under the copy's working name must not block either mode.
        writeFile(folder / ".~dst.copying", "ha");
        ::chmod((folder / ".~dst.copying").c_str(), 0444);
        copyFileWithProgress(folder / "src", folder / "dst", mode, {});
        EXPECT_EQ(readFile(folder / "dst"), "whole");
    }
}

TEST(FileCopy, ALinkPlantedAtTheTargetIsReplacedNeverWrittenThrough) {
    TempFolder folder;
    TempFolder elsewhere;
    writeFile(folder / "src", "2700");
    // Version.ini is a link to a file that does not exist; writing through the link would create
    // that file.
    std::filesystem::create_symlink(elsewhere / "outside", folder / "Version.ini");
    copyFileWithProgress(folder / "src", folder / "Version.ini", CopyMode::Overwrite, {});
    EXPECT_FALSE(std::filesystem::exists(elsewhere / "outside"));
    EXPECT_FALSE(std::filesystem::is_symlink(folder / "Version.ini"));
    EXPECT_EQ(readFile(folder / "Version.ini"), "2700");
}

TEST(FileCopy, OverwriteReplacesAndLeavesNoTemporaryFile) {
    TempFolder folder;
    writeFile(folder / "src", "new content");
    writeFile(folder / "dst", "old");
    copyFileWithProgress(folder / "src", folder / "dst", CopyMode::Overwrite, {});
    EXPECT_EQ(readFile(folder / "dst"), "new content");
    // The *.* mask also lists names without a dot, as dst and src show, so no temporary of any
    // form remains.
    EXPECT_EQ(listFiles(folder.path(), "*.*"), (std::vector<std::string>{"dst", "src"}));
}

TEST(FileCopy, FailedCopyLeavesNothingBehind) {
    TempFolder folder;
    EXPECT_THROW(copyFileWithProgress(folder / "missing", folder / "dst", CopyMode::Overwrite, {}), EOSError);
    writeFile(folder / "src", "x");
    std::filesystem::create_directory(folder / "dir");
    // Copying onto a directory also fails, and neither failure leaves anything beside src.
    EXPECT_THROW(copyFileWithProgress(folder / "src", folder / "dir", CopyMode::Overwrite, {}), EOSError);
    EXPECT_EQ(listFiles(folder.path(), "*"), std::vector<std::string>{"src"});
}

TEST(FileCopy, ReadOnlySourceArrivesReadOnlyUntilClearReadOnly) {
    TempFolder folder;
    writeFile(folder / "src", "x");
    ::chmod((folder / "src").c_str(), 0444);
    copyFileWithProgress(folder / "src", folder / "dst", CopyMode::Overwrite, {});
    // The source's read-only permission reaches the copy; ClearReadOnly gives the owner write
    // access back.
    EXPECT_FALSE(ownerCanWrite(folder / "dst"));
    ClearReadOnly(folder / "dst");
    EXPECT_TRUE(ownerCanWrite(folder / "dst"));
}

TEST(RepositoryFiles, MasksIgnoreCaseAndListInNtfsOrder) {
    TempFolder folder;
    // The mix holds differing case, a longer name, a .bak and a directory named dir.exe; *.exe
    // must skip the last two.
    for (const char* name : {"b.EXE", "A.exe", "client_fr.exe", "Clientele.txt", "a.exe.bak"}) writeFile(folder / name, "");
    std::filesystem::create_directory(folder / "dir.exe");
    // Order ignores case, so A.exe comes before b.EXE, and findFirstFile returns the first match
    // in that order.
    EXPECT_EQ(listFiles(folder.path(), "*.exe"), (std::vector<std::string>{"A.exe", "b.EXE", "client_fr.exe"}));
    EXPECT_EQ(findFirstFile(folder.path(), "CLIENT*.exe"), "client_fr.exe");
    // *.* counts all five files but not the directory.
    EXPECT_EQ(listFiles(folder.path(), "*.*").size(), 5u);
    // A mask without wildcards matches only the whole name, ignoring case.
    EXPECT_TRUE(matchesMask("PARADOX.LCK", "paradox.lck"));
    EXPECT_FALSE(matchesMask("PARADOX.LCK2", "paradox.lck"));
    EXPECT_TRUE(matchesMask("\xE9t\xE9.net", "\xC9T?.NET"));
}

TEST(CopyProgressAccount, PercentRoundsHalfToEvenAndMovesOnlyOnChange) {
    CopyProgressAccount account;
    // The percentage is done plus transferred over the total of 200, rounded half to even. For
    // example, 3 bytes gives 1.5 and rounds to 2.
    account.start(200);
    EXPECT_FALSE(account.CopyProgress({Kind::StreamStarted, 100, 0}).has_value());
    EXPECT_EQ(account.current(), 100u);
    EXPECT_FALSE(account.CopyProgress({Kind::ChunkFinished, 100, 1}).has_value());  // 0.5 -> 0
    EXPECT_EQ(account.CopyProgress({Kind::ChunkFinished, 100, 3}), 2);                // 1.5 -> 2
    EXPECT_FALSE(account.CopyProgress({Kind::ChunkFinished, 100, 4}).has_value());  // 2 again
    EXPECT_EQ(account.CopyProgress({Kind::ChunkFinished, 100, 100}), 50);
    // nextFile adds the finished file's 100 bytes to done and resets current. The second file's
    // 100 bytes then make 200 of 200, which is 100.
    account.nextFile();
    EXPECT_EQ(account.done(), 100u);
    EXPECT_EQ(account.current(), 0u);
    account.CopyProgress({Kind::StreamStarted, 100, 0});
    EXPECT_EQ(account.CopyProgress({Kind::ChunkFinished, 100, 100}), 100);
}

TEST(CopyProgressAccount, NothingMeasuredLeavesTheBar) {
    CopyProgressAccount account;
    // With a total of zero and nothing transferred, no percentage is reported.
    account.start(0);
    account.CopyProgress({Kind::StreamStarted, 0, 0});
    EXPECT_FALSE(account.CopyProgress({Kind::ChunkFinished, 0, 0}).has_value());
}

} // namespace
} // namespace varnolt::wizard::test

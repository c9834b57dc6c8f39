// The host layer's files: whole-file writes and copies never follow a planted link, folders,
// listings, deletion and the held-open test.
#include "shared/Errors.h"
#include "shared/host/HostFiles.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace varnolt::host {
namespace {

using test::TempFolder;
namespace fs = std::filesystem;

// Exercises the host file layer against real temporary folders: whole-file writes and copies when
// a symbolic link is planted at the target name, temporary names and stale-temporary cleanup,
// folder creation, listing and removal, and the held-open check. The parameterized fixture plants
// either a dangling link or a link to an existing file in SetUp. Each of its tests then checks the
// target, the outside file and the repository listing. namesIn sorts the listed names so
// comparisons do not depend on the order ListFolder returns them in.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const FolderEntry& entry : ListFolder(folder)) names.push_back(entry.Name);
    std::sort(names.begin(), names.end());
    return names;
}

// A link planted at the target's name, pointing outside the folder the program writes into.
struct PlantedLink {
    const char* title;
    bool outsideFileExists;  // the link points at an existing file (else it dangles)
};

// Two cases cover both ways the planted link can resolve, and the instantiation below names them
// ToFile and Dangling from outsideFileExists.
const PlantedLink kPlantedLinks[] = {{"dangling link", false}, {"link to an existing file", true}};

class PlantedLinkAtTarget : public testing::TestWithParam<PlantedLink> {
protected:
    void SetUp() override {
        // The outside file is written before the link is made, so in the ToFile case the link
        // resolves. In the Dangling case outsideFile stays absent, so if it ever appears,
        // something was written through the link.
        if (GetParam().outsideFileExists) test::writeFile(outsideFile, "owned by someone else");
        fs::create_symlink(outsideFile, target);
    }
    // These checks are shared by the write test and the replacing-copy test. The target must now
    // be a plain file holding content, and the outside file must be unchanged or still missing.
    void expectLinkReplacedAndOutsideUntouched(const std::string& content) {
        EXPECT_EQ(EntryAt(target).Kind, EntryKind::File);
        EXPECT_EQ(test::readFile(target), content);
        if (GetParam().outsideFileExists) {
            EXPECT_EQ(test::readFile(outsideFile), "owned by someone else");
        } else {
            EXPECT_FALSE(fs::exists(outsideFile)) << "a file was created through the link";
        }
        // Exactly these two names may remain, which shows that no temporary file was left behind
        // and nothing else appeared in the repository folder.
        EXPECT_EQ(namesIn(repository.path()), (std::vector<std::string>{"Dozuvezad.ini", "source"}));
    }

    // Two separate folders keep the link's destination out of the repository, so listing the
    // repository never shows the outside file.
    TempFolder repository{"host-repository"};
    TempFolder elsewhere{"host-elsewhere"};
    const std::string target = repository / "Dozuvezad.ini";
    const std::string outsideFile = elsewhere / "planted";
};

TEST_P(PlantedLinkAtTarget, WholeFileWriteReplacesTheLink) {
    // The empty source file is created only so that the final listing matches the two names the
    // shared check expects.
    repository.write("source", "");
    WriteWholeFile(target, "[ManualSoftwareCount]\r\nCount=0\r\n");
    expectLinkReplacedAndOutsideUntouched("[ManualSoftwareCount]\r\nCount=0\r\n");
}

TEST_P(PlantedLinkAtTarget, CopyThatReplacesReplacesTheLink) {
    const std::string source = repository.write("source", "agent bytes");
    CopyWholeFile(source, target, CopyTarget::Replace, {});
    expectLinkReplacedAndOutsideUntouched("agent bytes");
}

TEST_P(PlantedLinkAtTarget, CopyThatKeepsAnExistingTargetFailsWithoutWritingThroughTheLink) {
    const std::string source = repository.write("source", "agent bytes");
    // With KeepExisting, the link itself counts as an existing target even when it dangles. So the
    // copy throws EOSError and the link is left in place.
    EXPECT_THROW(CopyWholeFile(source, target, CopyTarget::KeepExisting, {}), EOSError);
    EXPECT_EQ(EntryAt(target).Kind, EntryKind::Link);
    // Only the dangling case can show a creation through the link; in the ToFile case the outside
    // file already exists from SetUp.
    if (!GetParam().outsideFileExists) {
        EXPECT_FALSE(fs::exists(outsideFile));
    }
}

INSTANTIATE_TEST_SUITE_P(Links, PlantedLinkAtTarget, testing::ValuesIn(kPlantedLinks),
                         [](const auto& info) { return info.param.outsideFileExists ? "ToFile" : "Dangling"; });

TEST(TemporaryName, IsFreshAtEveryCallAndRecognisedOnlyForItsTarget) {
    const std::string first = TemporaryNameFor("/repo/PC01.inv");
    // Two calls for the same target must give different names, so concurrent writers do not share
    // a temporary file.
    EXPECT_NE(first, TemporaryNameFor("/repo/PC01.inv"));
    const std::string name = fs::path(first).filename().string();
    EXPECT_TRUE(IsTemporaryNameOf(name, "PC01.inv")) << name;
    // Recognition ignores letter case in both the target part and the .tmp suffix, and accepts a
    // sixteen-digit hexadecimal middle part.
    EXPECT_TRUE(IsTemporaryNameOf("pc01.INV.0123456789abcdef.TMP", "PC01.inv"));
    // Each rejected name breaks one rule: no suffix, no hexadecimal part, a longer target name, a
    // non-hexadecimal digit, text after .tmp, or another target's extension.
    for (const char* other : {"PC01.inv", "PC01.inv.tmp", "PC012.inv.0123456789ABCDEF.tmp",
                              "PC01.inv.0123456789ABCDEG.tmp", "PC01.inv.0123456789ABCDEF.tmp.x", "PC01.log.0123456789ABCDEF.tmp"})
        EXPECT_FALSE(IsTemporaryNameOf(other, "PC01.inv")) << other;
}

TEST(TemporaryName, StaleTemporariesOfTheTargetGoThoseHeldOpenOrTooYoungOrOfOthersStay) {
    TempFolder folder;
    const std::string target = folder / "PC01.inv";
    // There are five entries: a temporary to be backdated, one kept under an exclusive flock, one
    // for PC02.inv, the target itself, and a link whose name looks like a temporary of the target.
    const std::string stale = folder.write("PC01.inv.00000000000000A1.tmp", "cut off");
    const std::string held = folder.write("pc01.INV.00000000000000A2.tmp", "being written");
    folder.write("PC02.inv.00000000000000A3.tmp", "another workstation's");
    folder.write("PC01.inv", "the inventory");
    fs::create_symlink(folder / "PC01.inv", folder / "PC01.inv.00000000000000A4.tmp");
    const int holder = ::open(held.c_str(), O_RDONLY);
    ASSERT_GE(holder, 0);
    // The exclusive lock stays on the descriptor holder until it is closed below, and that lock is
    // what keeps this temporary from being removed.
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);

    // With a 600-second age limit no file is old enough yet, so all five names remain.
    RemoveStaleTemporaries(target, 600);
    EXPECT_EQ(namesIn(folder.path()).size(), 5u) << "every file is younger than ten minutes";
    // Backdating only the stale file by eleven minutes puts it past the 600-second limit, so the
    // next call removes just that one.
    fs::last_write_time(stale, fs::file_time_type::clock::now() - std::chrono::minutes(11));
    RemoveStaleTemporaries(target, 600);
    // The expected list is sorted by byte value, which puts the lower-case pc01.INV temporary
    // after the upper-case names.
    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"PC01.inv", "PC01.inv.00000000000000A4.tmp",
                                                                "PC02.inv.00000000000000A3.tmp",
                                                                "pc01.INV.00000000000000A2.tmp"}));
    // With a zero age limit the locked file still stays, and the link named like a temporary is
    // not removed either, so four names remain.
    RemoveStaleTemporaries(target, 0);
    EXPECT_EQ(namesIn(folder.path()).size(), 4u) << "the held one stays";
    ::close(holder);
    // After closing the descriptor releases the lock, the held file is removed. The target, the
    // PC02 temporary and the link are left.
    RemoveStaleTemporaries(target, 0);
    EXPECT_EQ(namesIn(folder.path()).size(), 3u);
}

TEST(WholeFileWrite, ReplacesTheFileAndLeavesNoTemporaryFile) {
    TempFolder folder;
    const std::string file = folder.write("PC01.log", "old");
    // Writing over an existing file replaces its content, and the single remaining name shows that
    // no temporary file stays beside it.
    WriteWholeFile(file, "new");
    EXPECT_EQ(test::readFile(file), "new");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"PC01.log"});
}

TEST(WholeFileWrite, FailureToCreateIsEFCreateErrorNamingTheFile) {
    TempFolder folder;
    const std::string file = folder / "missing/x.ini";
    try {
        WriteWholeFile(file, "x");
        FAIL() << "no exception";
    } catch (const EFCreateError& failure) {
        // The message quotes the full path and then appends the system reason for the missing
        // parent folder.
        EXPECT_EQ(failure.message(), "Cannot create file \"" + file + "\". No such file or directory");
    }
    // An empty path also fails as a creation error rather than with another exception type.
    EXPECT_THROW(WriteWholeFile("", "x"), EFCreateError);
}

TEST(WholeFileWrite, AFolderAtTheNameIsLeftAloneAndNoTemporaryFileStays) {
    TempFolder folder;
    fs::create_directory(folder / "PC01.inv");
    // A folder at the target name makes the write fail, and the listing shows the folder is
    // neither replaced nor joined by a leftover temporary.
    EXPECT_THROW(WriteWholeFile(folder / "PC01.inv", "x"), EFCreateError);
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"PC01.inv"});
}

TEST(Folders, AFolderThatExistsAfterTheCallIsSuccess) {
    TempFolder folder;
    // A trailing slash is accepted. The repeated call returns true because success means the
    // folder exists after the call, whoever created it.
    EXPECT_TRUE(CreateFolder(folder / "NetDB/"));
    EXPECT_TRUE(CreateFolder(folder / "NetDB")) << "created by someone else just before";
    folder.write("NetFile", "a file, not a folder");
    // A plain file at the name and a missing parent both give false instead of throwing.
    EXPECT_FALSE(CreateFolder(folder / "NetFile"));
    EXPECT_FALSE(CreateFolder(folder / "missing/Client"));
}

TEST(Folders, ListingShowsLinksAsLinksWithSizesAndTimes) {
    TempFolder folder;
    folder.write("a.inv", "12345");
    fs::create_directory(folder / "sub");
    fs::create_symlink(folder / "a.inv", folder / "link.inv");
    std::vector<FolderEntry> entries = ListFolder(folder.path());
    // Sorting by name puts a.inv at index 0, link.inv at 1 and sub at 2.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.Name < b.Name; });
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].Kind, EntryKind::File);
    EXPECT_EQ(entries[0].Size, 5u);
    // The modification time is in seconds since the epoch and is compared to the current time
    // within a 60-second tolerance.
    EXPECT_NEAR(static_cast<double>(entries[0].ModifiedSeconds), static_cast<double>(std::time(nullptr)), 60.0);
    // ListFolder reports the link as a link, not as the file it points to; TargetAt follows the
    // link instead.
    EXPECT_EQ(entries[1].Kind, EntryKind::Link);
    EXPECT_EQ(entries[2].Kind, EntryKind::Folder);
    EXPECT_EQ(TargetAt(folder / "link.inv").Kind, EntryKind::File);
    // Listing a missing folder gives an empty list rather than an exception.
    EXPECT_TRUE(ListFolder(folder / "missing").empty());
}

TEST(Folders, RemovingALinkLeavesWhatItPointsAt) {
    TempFolder folder;
    TempFolder elsewhere;
    const std::string kept = elsewhere.write("kept", "x");
    fs::create_symlink(kept, folder / "PC01.lgi");
    // Removal acts on the link itself, and the second call on the now missing name must not throw.
    RemoveFile(folder / "PC01.lgi");
    RemoveFile(folder / "PC01.lgi");  // missing: no failure
    EXPECT_EQ(EntryAt(folder / "PC01.lgi").Kind, EntryKind::Missing);
    EXPECT_EQ(test::readFile(kept), "x");
}

TEST(HeldOpen, AFileLockedByAnotherOpenIsHeld) {
    TempFolder folder;
    const std::string control = folder.write("PDOXUSRS.NET", "x");
    // An unlocked file is not held. A shared flock on a separate descriptor is enough to make it
    // held, and closing that descriptor releases it.
    EXPECT_FALSE(IsHeldOpen(control));
    const int holder = ::open(control.c_str(), O_RDONLY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_SH), 0);
    EXPECT_TRUE(IsHeldOpen(control));
    ::close(holder);
    EXPECT_FALSE(IsHeldOpen(control));
    // A missing file counts as not held.
    EXPECT_FALSE(IsHeldOpen(folder / "missing.NET"));
}

} // namespace
} // namespace varnolt::host

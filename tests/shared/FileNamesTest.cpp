// Finding files whatever the letter case of their names.
#include "shared/FileNames.h"
#include "shared/FolderNameIndex.h"
#include "shared/host/FolderLetterCase.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>

namespace varnolt {
namespace {

using test::TempFolder;

TEST(FindFileIgnoringCase, ResolvesEveryComponent) {
    TempFolder folder;
    folder.write("Language/French.ini", "");
    folder.write("NetDB/NetKeys.DB", "");
    folder.write("\xC3\x89t\xC3\xA9/R\xC3\xA9sum\xC3\xA9.txt", "");  // UTF-8 names on disk: Été/Résumé.txt
    folder.write("Cp/\xC9t\xE9.ini", "");                             // Windows-1252 name on disk
    const struct {
        const char* asked;
        const char* found;
    } cases[] = {
        {"Language/French.ini", "Language/French.ini"},
        {"LANGUAGE/french.INI", "Language/French.ini"},
        {"language/", "Language/"},
        {"netdb/netkeys.db", "NetDB/NetKeys.DB"},
        {"./netdb/../NETDB/netkeys.db", "./NetDB/../NetDB/NetKeys.DB"},
        {"\xC3\xA9T\xC3\x89/r\xC3\x89SUM\xC3\xA9.TXT", "\xC3\x89t\xC3\xA9/R\xC3\xA9sum\xC3\xA9.txt"},
        {"CP/\xC9T\xC9.INI", "Cp/\xC9t\xE9.ini"},
        {"cp/\xC3\xA9T\xC3\xA9.ini", "Cp/\xC9t\xE9.ini"},  // asked in UTF-8, stored in Windows-1252
        // Components from the first one that matches nothing on are kept as written.
        {"language/English.ini", "Language/English.ini"},
        {"language/new/x.ini", "Language/new/x.ini"},
        {"nothing/French.ini", "nothing/French.ini"},
    };
    for (const auto& c : cases) EXPECT_EQ(findFileIgnoringCase(folder / c.asked), folder / c.found) << c.asked;
    EXPECT_EQ(findFileIgnoringCase(""), "");
    EXPECT_EQ(findFileIgnoringCase("/no/such/path/anywhere"), "/no/such/path/anywhere");
}

TEST(FindFileIgnoringCase, ExactNameWinsThenTheFirstInByteOrder) {
    TempFolder folder;
    folder.write("recenseur.ini", "");
    folder.write("RECENSEUR.INI", "");
    folder.write("Recenseur.ini", "");
    EXPECT_EQ(findFileIgnoringCase(folder / "Recenseur.ini"), folder / "Recenseur.ini");
    EXPECT_EQ(findFileIgnoringCase(folder / "recenseur.INI"), folder / "RECENSEUR.INI");
}

// Lookups made inside one scope: how many folder listings they cost, and what they find.
class FileNameIndexScopeTest : public ::testing::Test {
protected:
    unsigned long listingsSince(unsigned long before) const { return folderListingCount() - before; }
    std::string found(const std::string& name) const { return findFileIgnoringCase(folder / name); }

    TempFolder folder;
};

TEST_F(FileNameIndexScopeTest, ListsEachFolderOnceAndNeverForNamesAsWritten) {
    folder.write("PC01.inv", "");
    folder.write("Sub/PC02.LOG", "");
    const FileNameIndexScope scope;
    const unsigned long before = folderListingCount();
    EXPECT_EQ(found("PC01.inv"), folder / "PC01.inv");
    EXPECT_EQ(listingsSince(before), 0u);
    const struct {
        const char* asked;
        const char* found;
    } cases[] = {
        {"pc01.INV", "PC01.inv"}, {"PC01.log", "PC01.log"}, {"PC01.lgi", "PC01.lgi"},
        {"sub/pc02.log", "Sub/PC02.LOG"}, {"SUB/pc02.hdw", "Sub/pc02.hdw"},
    };
    for (const auto& c : cases) EXPECT_EQ(found(c.asked), folder / c.found) << c.asked;
    EXPECT_EQ(listingsSince(before), 2u); // the folder and "Sub", once each
}

TEST_F(FileNameIndexScopeTest, KeepsStepWithTheFilesTheRunCreatesAndRemoves) {
    folder.write("Version.ini", "");
    const FileNameIndexScope scope;
    const unsigned long before = folderListingCount();
    EXPECT_EQ(found("PC01.LOG"), folder / "PC01.LOG"); // lists the folder: no such file
    noteFileCreated(folder.write("PC01.log", ""));
    EXPECT_EQ(found("PC01.LOG"), folder / "PC01.log");
    std::filesystem::remove(folder / "PC01.log");
    noteFileRemoved(folder / "PC01.log");
    EXPECT_EQ(found("PC01.LOG"), folder / "PC01.LOG");
    // A name gone without a note is not handed out either.
    EXPECT_EQ(found("version.INI"), folder / "Version.ini");
    std::filesystem::remove(folder / "Version.ini");
    EXPECT_EQ(found("version.INI"), folder / "version.INI");
    EXPECT_EQ(listingsSince(before), 1u);
}

TEST_F(FileNameIndexScopeTest, FilesOfOtherProgramsShowAfterTheScopeEnds) {
    {
        const FileNameIndexScope scope;
        EXPECT_EQ(found("pc01.inv"), folder / "pc01.inv");
        folder.write("PC01.INV", ""); // another program, after the listing
        EXPECT_EQ(found("pc01.inv"), folder / "pc01.inv");
        EXPECT_EQ(found("PC01.INV"), folder / "PC01.INV"); // as written: no listing needed
    }
    EXPECT_EQ(found("pc01.inv"), folder / "PC01.INV");
}

// A folder whose file system folds letter case itself, as the host would answer for it (this
// test's disk need not offer one: the answer is given to the scope).
TEST_F(FileNameIndexScopeTest, InAFolderThatFoldsCaseAsciiNamesAreUsedAsWrittenWithoutListing) {
    folder.write("Sub/PC01.log", "");
    folder.write("Sub/\xC9t\xE9.ini", "");
    std::map<std::string, int> asked;
    const FileNameIndexScope scope([&](const std::string& asking) {
        ++asked[asking];
        return asking == folder / "Sub/";
    });
    const unsigned long before = folderListingCount();
    const struct {
        const char* asked;
        const char* found;
    } cases[] = {
        {"Sub/PC01.log", "Sub/PC01.log"},   // there as written: the host is not even asked
        {"Sub/PC02.inv", "Sub/PC02.inv"},   // absent: no listing
        {"Sub/PC01.LGI", "Sub/PC01.LGI"},
        {"Sub/pc01.LOG", "Sub/pc01.LOG"},   // the folding file system finds it under this name
        {"Sub/\xC9T\xC9.INI", "Sub/\xC9t\xE9.ini"}, // other letters: Windows-1252 rules, one listing
        {"sub/PC03.inv", "Sub/PC03.inv"},   // the parent folds nothing: listed once
    };
    for (const auto& c : cases) EXPECT_EQ(found(c.asked), folder / c.found) << c.asked;
    EXPECT_EQ(listingsSince(before), 2u);
    EXPECT_EQ(asked[folder / "Sub/"], 1);   // once per folder in a scope
    EXPECT_EQ(asked[folder.path() + "/"], 1);
}

TEST(FolderIgnoresLetterCase, AgreesWithWhatTheFolderDoes) {
    TempFolder folder;
    folder.write("Probe.txt", "");
    const bool folds = std::filesystem::exists(folder / "PROBE.TXT");
    EXPECT_EQ(host::FolderIgnoresLetterCase(folder.path() + "/"), folds);
    EXPECT_FALSE(host::FolderIgnoresLetterCase(folder / "missing/"));
}

TEST(FolderNameIndex, FindsByFoldedNameTheFirstInByteOrder) {
    FolderNameIndex index;
    for (const char* name : {"recenseur.ini", "RECENSEUR.INI", "\xC3\x89t\xC3\xA9.txt", "\xC9T\xC9.ini", "other"})
        index.add(name);
    index.add("other"); // once only
    EXPECT_EQ(index.size(), 5u);
    const struct {
        const char* asked;
        const char* found; // nullptr: none
    } cases[] = {
        {"Recenseur.Ini", "RECENSEUR.INI"},
        {"\xC9T\xC9.TXT", "\xC3\x89t\xC3\xA9.txt"},    // asked in Windows-1252, stored in UTF-8
        {"\xC3\xA9t\xC3\xA9.INI", "\xC9T\xC9.ini"},    // asked in UTF-8, stored in Windows-1252
        {"recenseur.in", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> match = index.find(c.asked);
        if (c.found == nullptr)
            EXPECT_FALSE(match) << c.asked;
        else
            EXPECT_EQ(match.value_or("(none)"), c.found) << c.asked;
    }
    index.remove("RECENSEUR.INI");
    EXPECT_EQ(index.find("RECENSEUR.ini").value_or("(none)"), "recenseur.ini");
    index.remove("recenseur.ini");
    EXPECT_FALSE(index.find("RECENSEUR.ini"));
    EXPECT_EQ(index.size(), 3u);
}

} // namespace
} // namespace varnolt

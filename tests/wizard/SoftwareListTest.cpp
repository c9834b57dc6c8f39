/*
 * Tests LoadSoftwareList, SaveSoftwareList and SoftwareListModel together. List files are INI text
 * with a [ManualSoftwareCount] section and numbered [ManualSoftwareN] sections. Each test writes
 * such a file into a temporary repository, loads it, and compares the resulting rows or the
 * rewritten file text. When loading, the file name passed in wins over recenseur.ini, which wins
 * over censagent.ini, and names match in any case; loading replaces the model's rows and sorts
 * them by name, ascending. Saving writes the rows in display order, numbered from 1, and the model
 * tests cover header clicks, appended rows and how the focused row moves.
 */
#include "WizardTestSupport.h"

#include "shared/Errors.h"
#include "wizard/SoftwareListFile.h"

#include <gtest/gtest.h>

namespace varnolt::wizard::test {
namespace {

// Collects the Name of each row in the model's current order, which is the order the assertions
// compare.
std::vector<std::string> names(const SoftwareListModel& list) {
    std::vector<std::string> out;
    for (const SoftwareEntry& entry : list.rows()) out.push_back(entry.Name);
    return out;
}

// The Count text is passed separately from the rows, so tests can make the two disagree; sections
// are numbered from 1 in row order.
std::string listFile(const std::vector<std::pair<std::string, std::string>>& rows, const std::string& count) {
    std::string text = "[ManualSoftwareCount]\r\nCount=" + count + "\r\n";
    for (std::size_t i = 0; i < rows.size(); ++i)
        text += "[ManualSoftware" + std::to_string(i + 1) + "]\r\nName=" + rows[i].first + "\r\nPath=" +
                rows[i].second + "\r\n";
    return text;
}

// Seeds a stale row before loading, so every test that uses this helper also checks that loading
// replaces the current rows instead of appending to them.
SoftwareListModel loaded(const TempFolder& repository) {
    SoftwareListModel list;
    list.add({"stale", "row"});
    LoadSoftwareList(list, repository.path(), "Dozuvezad.ini");
    return list;
}

TEST(SoftwareListFile, LoadsUpperCaseNameAndSortsByNameIgnoringCase) {
    TempFolder repository;
    // Only an upper-case RECENSEUR.INI exists while the loader is given Dozuvezad.ini, so the file
    // is found by falling back to an older name and ignoring case, and its rows arrive unsorted.
    writeFile(repository / "RECENSEUR.INI",
              listFile({{"zeta", "c:\\z.exe"}, {"\xC9" "diteur", "c:\\e.exe"}, {"Alpha", "c:\\a.exe"}, {"beta", "c:\\b.exe"}}, "4"));
    const SoftwareListModel list = loaded(repository);
    // Name order ignores case, so Alpha comes before beta.
    EXPECT_EQ(names(list), (std::vector<std::string>{"Alpha", "beta", "\xC9" "diteur", "zeta"}));
    // GetText(row, 1) reads the Path column of the first row after sorting.
    EXPECT_EQ(list.GetText(0, 1), "c:\\a.exe");
    EXPECT_EQ(list.sortColumn(), SoftwareListModel::NameColumn);
    EXPECT_EQ(list.sortDirection(), SortDirection::Ascending);
}

TEST(SoftwareListFile, LastListedOfTheOldNamesWins) {
    TempFolder repository;
    writeFile(repository / "censagent.ini", listFile({{"from censagent", "x"}}, "1"));
    writeFile(repository / "recenseur.ini", listFile({{"from recenseur", "x"}}, "1"));
    // With both older files present, recenseur.ini is the one that is read.
    EXPECT_EQ(names(loaded(repository)), std::vector<std::string>{"from recenseur"});
}

TEST(SoftwareListFile, TheAgentsOwnListFileComesFirst) {
    TempFolder repository;
    writeFile(repository / "recenseur.ini", listFile({{"old", "x"}}, "1"));
    writeFile(repository / "DOZUVEZAD.INI", listFile({{"written by the wizard", "x"}}, "1"));
    // The file named by the loader's last argument wins over recenseur.ini, even when it is stored
    // in upper case.
    EXPECT_EQ(names(loaded(repository)), std::vector<std::string>{"written by the wizard"});
}

TEST(SoftwareListFile, CountsThatGiveAnEmptyList) {
    // A Count of zero or below, or a missing count section, gives no rows even though a
    // ManualSoftware1 section exists; a repository with no list file gives no rows either.
    for (const std::string& content : {listFile({{"a", "b"}}, "0"), listFile({{"a", "b"}}, "-3"),
                                       std::string("[ManualSoftware1]\r\nName=a\r\nPath=b\r\n")}) {
        TempFolder repository;
        writeFile(repository / "recenseur.ini", content);
        EXPECT_TRUE(loaded(repository).empty()) << content;
    }
    TempFolder noFile;
    EXPECT_TRUE(loaded(noFile).empty());
}

// An entry without its section holds nothing: it gives no row (neither before the last section there
// nor after it) and is not written back as an empty one.
TEST(SoftwareListFile, EntriesWithoutTheirSectionGiveNoRow) {
    TempFolder repository;
    writeFile(repository / "Dozuvezad.ini", "[ManualSoftwareCount]\r\nCount=5\r\n"
                                            "[ManualSoftware4]\r\nName=four\r\nPath=4\r\n"
                                            "[ManualSoftware2]\r\nName=two\r\nPath=2\r\n"
                                            "[ManualSoftware6]\r\nName=beyond the count\r\nPath=6\r\n");
    SoftwareListModel list = loaded(repository);
    // Of sections 1 to 5, only 4 and 2 exist, and the name sort puts four before two; section 6
    // lies beyond Count=5 and is ignored.
    EXPECT_EQ(names(list), (std::vector<std::string>{"four", "two"}));
    SaveSoftwareList(list, repository.path(), "Dozuvezad.ini");
    // Saving renumbers the two rows as sections 1 and 2, writes Count=2 and ends each section with
    // a blank line.
    EXPECT_EQ(readFile(repository / "Dozuvezad.ini"),
              "[ManualSoftwareCount]\r\nCount=2\r\n\r\n[ManualSoftware1]\r\nName=four\r\nPath=4\r\n\r\n"
              "[ManualSoftware2]\r\nName=two\r\nPath=2\r\n\r\n");
}

// A planted 36-byte list whose Count claims two thousand million entries.
TEST(SoftwareListFile, AHugeCountCostsOnlyTheSectionsThatExist) {
    TempFolder repository;
    writeFile(repository / "Dozuvezad.ini", "[ManualSoftwareCount]\r\nCount=2147483647\r\n");
    // The Count alone yields no rows, and with one real section only that row is loaded; the
    // following save writes Count=1.
    EXPECT_TRUE(loaded(repository).empty());
    writeFile(repository / "Dozuvezad.ini", listFile({{"only", "one"}}, "2147483647"));
    SoftwareListModel list = loaded(repository);
    EXPECT_EQ(names(list), std::vector<std::string>{"only"});
    SaveSoftwareList(list, repository.path(), "Dozuvezad.ini");
    EXPECT_EQ(readFile(repository / "Dozuvezad.ini"),
              "[ManualSoftwareCount]\r\nCount=1\r\n\r\n[ManualSoftware1]\r\nName=only\r\nPath=one\r\n\r\n");
}

TEST(SoftwareListFile, CountThatIsNoNumberStopsWithTheListEmpty) {
    TempFolder repository;
    writeFile(repository / "recenseur.ini", listFile({{"a", "b"}}, "deux"));
    SoftwareListModel list;
    list.add({"stale", "row"});
    // A Count that is not a number throws EConvertError, and the stale row is already gone, so a
    // failed load never leaves old rows in the model.
    EXPECT_THROW(LoadSoftwareList(list, repository.path(), "Dozuvezad.ini"), EConvertError);
    EXPECT_TRUE(list.empty());
}

TEST(SoftwareListFile, SaveWritesExactlyTheRowsInDisplayOrder) {
    TempFolder repository;
    // Sections that are not current rows, such as [Autre] and the stale [ManualSoftware7], do not
    // survive the save, because the file is rewritten from the rows alone.
    writeFile(repository / "Dozuvezad.ini", "[Autre]\r\nCle=1\r\n[ManualSoftware7]\r\nName=old\r\n");
    SoftwareListModel list;
    list.add({"Zip", "c:\\zip.exe"});
    list.add({"Acrobat", "c:\\a.exe;d:\\a.exe"});
    SaveSoftwareList(list, repository.path(), "Dozuvezad.ini");
    // Rows are written in the order they were added, Zip before Acrobat, because nothing sorted
    // this model; a semicolon inside a Path is kept as it is.
    EXPECT_EQ(readFile(repository / "Dozuvezad.ini"),
              "[ManualSoftwareCount]\r\nCount=2\r\n\r\n"
              "[ManualSoftware1]\r\nName=Zip\r\nPath=c:\\zip.exe\r\n\r\n"
              "[ManualSoftware2]\r\nName=Acrobat\r\nPath=c:\\a.exe;d:\\a.exe\r\n\r\n");
}

TEST(SoftwareListFile, RoundTripDropsQuotesAndOuterBlanks) {
    TempFolder repository;
    SoftwareListModel list;
    list.add({"  \"Quoted\" App  ", " \"c:\\Program Files\\q.exe\" "});
    SaveSoftwareList(list, repository.path(), "Dozuvezad.ini");
    // Saving keeps the name exactly, blanks and quotes included; only loading removes the double
    // quotes and the outer blanks.
    EXPECT_NE(readFile(repository / "Dozuvezad.ini").find("Name=  \"Quoted\" App  \r\n"), std::string::npos);
    const SoftwareListModel back = loaded(repository);
    ASSERT_EQ(back.rowCount(), 1);
    EXPECT_EQ(back.row(0).Name, "Quoted App");
    EXPECT_EQ(back.row(0).Path, "c:\\Program Files\\q.exe");
}

TEST(SoftwareListFile, LineBreaksOfAPathSeparatePaths) {
    TempFolder repository;
    SoftwareListModel list;
    list.add({"Two\r\nlines", "c:\\a.exe\r\nd:\\b.exe\n"});
    SaveSoftwareList(list, repository.path(), "Dozuvezad.ini");
    const SoftwareListModel back = loaded(repository);
    // After the round trip, the CRLF in the name has become one space, while each line break in
    // the path has become a semicolon, so the trailing LF leaves a final semicolon.
    EXPECT_EQ(back.row(0).Name, "Two lines");
    EXPECT_EQ(back.row(0).Path, "c:\\a.exe;d:\\b.exe;");
}

TEST(SoftwareListFile, SavingAnEmptyListDeletesTheFileWhateverItsCase) {
    TempFolder repository;
    writeFile(repository / "DOZUVEZAD.ini", listFile({{"a", "b"}}, "1"));
    // Saving an empty model deletes the existing list file, even though its name differs in case
    // from the one passed.
    SaveSoftwareList(SoftwareListModel(), repository.path(), "Dozuvezad.ini");
    EXPECT_FALSE(exists(repository / "DOZUVEZAD.ini"));
    EXPECT_FALSE(exists(repository / "Dozuvezad.ini"));
}

TEST(SoftwareListFile, SaveWritesIntoTheExistingFileWhateverItsCase) {
    TempFolder repository;
    writeFile(repository / "DOZUVEZAD.INI", "");
    SoftwareListModel list;
    list.add({"a", "b"});
    SaveSoftwareList(list, repository.path(), "Dozuvezad.ini");
    // No second file with the requested spelling appears; the existing upper-case file is the one
    // rewritten.
    EXPECT_FALSE(exists(repository / "Dozuvezad.ini"));
    EXPECT_NE(readFile(repository / "DOZUVEZAD.INI").find("Name=a"), std::string::npos);
}

TEST(SoftwareListModel, HeaderClicksFlipTheDirectionWhateverTheColumn) {
    SoftwareListModel list;
    list.add({"b", "2"});
    list.add({"a", "3"});
    list.add({"C", "1"});
    list.sort(SoftwareListModel::NameColumn, SortDirection::Ascending);
    EXPECT_EQ(names(list), (std::vector<std::string>{"a", "b", "C"}));
    // Each click reverses the current direction, whichever column is clicked; here ascending by
    // name becomes descending.
    list.HeaderClick(SoftwareListModel::NameColumn);
    EXPECT_EQ(names(list), (std::vector<std::string>{"C", "b", "a"}));
    list.HeaderClick(SoftwareListModel::NameColumn);
    EXPECT_EQ(names(list), (std::vector<std::string>{"a", "b", "C"}));
    list.HeaderClick(SoftwareListModel::PathColumn);  // after ascending: descending by path
    EXPECT_EQ(list.sortColumn(), SoftwareListModel::PathColumn);
    EXPECT_EQ(list.sortDirection(), SortDirection::Descending);
    // The paths of a, b and C are 3, 2 and 1, so descending by path gives a, b, C, and the next
    // click gives C, b, a.
    EXPECT_EQ(names(list), (std::vector<std::string>{"a", "b", "C"}));
    list.HeaderClick(SoftwareListModel::PathColumn);
    EXPECT_EQ(names(list), (std::vector<std::string>{"C", "b", "a"}));
}

TEST(SoftwareListModel, AddedRowsGoToTheEndAndAreSavedInThatOrder) {
    TempFolder repository;
    SoftwareListModel list;
    list.add({"m", "1"});
    list.add({"b", "2"});
    list.sort(SoftwareListModel::NameColumn, SortDirection::Ascending);
    // add appends after the rows already sorted without sorting again, and the save keeps that
    // order, so a becomes the third section.
    list.add({"a", "3"});
    EXPECT_EQ(names(list), (std::vector<std::string>{"b", "m", "a"}));
    SaveSoftwareList(list, repository.path(), "Dozuvezad.ini");
    const std::string text = readFile(repository / "Dozuvezad.ini");
    EXPECT_LT(text.find("Name=m"), text.find("Name=a"));
    EXPECT_NE(text.find("[ManualSoftware3]\r\nName=a"), std::string::npos);
}

TEST(SoftwareListModel, FocusFollowsItsRowAndGoesToTheFirstAfterADeletion) {
    SoftwareListModel list;
    list.add({"b", ""});
    list.add({"a", ""});
    list.setFocusedRow(0);
    list.sort(SoftwareListModel::NameColumn, SortDirection::Ascending);
    // Sorting moves b from index 0 to index 1, and the focus moves with it.
    EXPECT_EQ(list.focusedRow(), 1);
    list.remove(1);
    // Removing the focused row moves the focus to row 0. Once the list is empty there is no focus,
    // and removing from the empty list throws std::out_of_range.
    EXPECT_EQ(list.focusedRow(), 0);
    list.remove(0);
    EXPECT_FALSE(list.focusedRow().has_value());
    EXPECT_THROW(list.remove(0), std::out_of_range);
}

} // namespace
} // namespace varnolt::wizard::test

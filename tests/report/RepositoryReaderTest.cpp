// Reading small repositories: what is counted, what is damaged, what ties to which machine.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "ReportFixtures.h"
#include "report/Dates.h"
#include "report/RepositoryReader.h"

namespace varnolt::report {
namespace {
using namespace testing;
namespace fs = std::filesystem;

const DayNumber kToday = *DayOf(2004, 6, 1);

// Labels the folders as sites and reads them into the one sink.
ReadResult readInto(CollectingSink& sink, const std::vector<std::string>& paths, const ReportContext& context) {
    return ReadRepositories(LabelFolders(paths), context, {&sink}, ProgressCallback());
}

class RepositoryReaderTest : public ::testing::Test {
protected:
    // PC01 has Norton with definitions 12 days old. PC02 runs Windows 98 with 128 MB, lists WinZip
    // twice and is 200 days old. PC03 has 2048 MB. CUT.inv holds half of a valid inventory and
    // EMPTY.inv holds nothing. PC09.log has no inventory to tie to.
    void SetUp() override {
        SampleMachine pc01{"PC01"};
        pc01.Software = {"Norton AntiVirus 2004", "Norton Current Virus Defs 2004/05/20", "WinZip"};
        SampleMachine pc02{"PC02", "Microsoft Windows 98", " A ", "128", {"WinZip", "WinZip"}};
        SampleMachine pc03{"PC03", "Microsoft Windows XP Professional", "Service Pack 2", "2048", {"Microsoft Office 2003"}};
        WriteInventory(repo.path(), "PC01.inv", pc01, kToday - 1);
        // A lowercase name with an uppercase extension is still read as an inventory.
        WriteInventory(repo.path(), "pc02.INV", pc02, kToday - 200);
        WriteInventory(repo.path(), "PC03.inv", pc03, kToday);
        const std::string whole = InventoryBytes(pc01);
        repo.write("CUT.inv", whole.substr(0, whole.size() / 2));
        repo.write("EMPTY.inv", "");
        WriteErrorLog(repo.path(), "PC02.log", "PC02", {{"ErrOS", "2700 Erreur lors de la recherche des OS"}});
        WriteErrorLog(repo.path(), "PC09.log", "PC09", {{"ErrMain", "2700 boom Exception Class = EOSError"}});
        repo.write("Version.ini", "[Info]\r\nVersionMineure=2700\r\n");
    }
    test::TempFolder repo{"varnolt-report"};
};

TEST_F(RepositoryReaderTest, CountsMachinesOperatingSystemsAndSoftware) {
    CollectingSink sink;
    const ReadResult result = readInto(sink, {repo.path()}, ContextOn(kToday));
    // Seven files: five inventories and two logs, so Version.ini is not counted. The two damaged
    // inventories are found but not read, which leaves 5.
    EXPECT_EQ(result.FilesFound, 7);
    EXPECT_EQ(result.FilesRead, 5);
    EXPECT_FALSE(result.NothingRead());

    ASSERT_EQ(sink.Machines.size(), 3u);
    EXPECT_EQ(sink.Summary.Machines(), 3);
    // The OS key joins the name to the trimmed service pack, so " A " gives "Microsoft Windows 98
    // A".
    const std::map<std::string, std::int64_t> os{{"Microsoft Windows 98 A", 1},
                                                 {"Microsoft Windows XP Professional Service Pack 2", 2}};
    EXPECT_EQ(sink.Summary.OperatingSystems(), os);
    // A title listed twice on one machine counts that machine once.
    EXPECT_EQ(sink.Summary.SoftwareTitles().at("WinZip"), 2);
    EXPECT_EQ(sink.Summary.SoftwareTitles().at("Microsoft Office 2003"), 1);
    // RAM buckets: 128 MB in "< 256", 512 MB in "512 MB - 1 GB", 2048 MB in "2 - 4 GB".
    EXPECT_EQ(sink.Summary.Ram().Counts, (std::vector<std::int64_t>{1, 0, 1, 0, 1, 0, 0, 0}));
    const Machine& pc01 = sink.MachineNamed("PC01");
    EXPECT_EQ(pc01.RamMB, 512);
    EXPECT_EQ(pc01.DiskTotalMB, 40000);
    EXPECT_EQ(pc01.DiskFreeMB, 10000);
    EXPECT_EQ(pc01.User, "user-PC01");
    // Each inventory decodes into 25 blocks.
    EXPECT_EQ(pc01.Blocks.size(), 25u);
}

TEST_F(RepositoryReaderTest, DamagedFilesAreListedWithTheirReasonAndReadingGoesOn) {
    CollectingSink sink;
    readInto(sink, {repo.path()}, ContextOn(kToday));
    ASSERT_EQ(sink.Damaged.size(), 2u);
    // CUT.inv is reported before EMPTY.inv.
    EXPECT_EQ(sink.Damaged[0].FileName, "CUT.inv");
    // The half-length file breaks off inside a block, and the empty file already fails at block 1.
    EXPECT_NE(sink.Damaged[0].Reason.find("ends inside the block"), std::string::npos) << sink.Damaged[0].Reason;
    EXPECT_EQ(sink.Damaged[1].FileName, "EMPTY.inv");
    EXPECT_NE(sink.Damaged[1].Reason.find("block 1"), std::string::npos) << sink.Damaged[1].Reason;
    EXPECT_EQ(sink.Summary.DamagedFiles(), 2);
}

TEST_F(RepositoryReaderTest, ErrorLogsTieToTheirInventoryWhateverTheLetterCase) {
    CollectingSink sink;
    readInto(sink, {repo.path()}, ContextOn(kToday));
    // PC02.log ties to pc02.INV even though the case differs.
    const Machine& pc02 = sink.MachineNamed("PC02");
    ASSERT_EQ(pc02.Errors.size(), 1u);
    EXPECT_EQ(pc02.Errors[0].Key, "ErrOS");
    EXPECT_TRUE(sink.MachineNamed("PC01").Errors.empty());
    // The log of a workstation without inventory is reported on its own.
    ASSERT_EQ(sink.Orphans.size(), 1u);
    EXPECT_EQ(sink.Orphans[0].Name, "PC09");
    EXPECT_EQ(sink.Orphans[0].Errors[0].Text, "2700 boom Exception Class = EOSError");
}

TEST_F(RepositoryReaderTest, ProblemsFollowTheThresholds) {
    CollectingSink sink;
    readInto(sink, {repo.path()}, ContextOn(kToday));
    const auto problemsOf = [&](const std::string& name) {
        for (std::size_t i = 0; i < sink.Machines.size(); ++i)
            if (sink.Machines[i].Name == name) return sink.Problems[i];
        throw std::runtime_error(name);
    };
    EXPECT_EQ(problemsOf("PC01").Antivirus, AntivirusState::Current);
    // From 2004-05-20 to 2004-06-01 is 11 days to the end of May plus 1, which makes 12.
    EXPECT_EQ(problemsOf("PC01").DefinitionsAgeDays, 12);
    // Current definitions, a 1-day-old file and no log, so PC01 has no problem.
    EXPECT_FALSE(problemsOf("PC01").Any());
    EXPECT_TRUE(problemsOf("PC02").NoAntivirus());
    EXPECT_TRUE(problemsOf("PC02").Unchanged);
    EXPECT_EQ(problemsOf("PC02").UnchangedDays, 200);
    EXPECT_TRUE(problemsOf("PC02").ErrorRecords);
    // Each failure category the summary tallies has its own count here.
    EXPECT_EQ(sink.Summary.Failures().Counts, (std::vector<std::int64_t>{1, 1, 1, 2}));
}

TEST_F(RepositoryReaderTest, NothingIsWrittenIntoTheRepository) {
    // Tables are written first, so the snapshot also covers the NetDB files.
    WriteTables(repo.path(), {{"PC01", "Accueil"}}, {{1, "DOMAIN", 0}}, {{"PC01", 1}});
    const auto snapshot = [&] {
        // Maps each path to its size (0 for folders) and write time.
        std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> files;
        for (const auto& entry : fs::recursive_directory_iterator(repo.path()))
            files[entry.path().string()] = {entry.is_regular_file() ? entry.file_size() : 0, entry.last_write_time()};
        return files;
    };
    const auto before = snapshot();
    CollectingSink sink;
    readInto(sink, {repo.path()}, ContextOn(kToday));
    // Equal snapshots mean no file was added, removed, resized or touched.
    EXPECT_EQ(snapshot(), before);
}

TEST(RepositoryReader, CommentsAndGroupsTieByWorkstationNameOrFileName) {
    test::TempFolder repo{"varnolt-report"};
    WriteInventory(repo.path(), "PC01.inv", SampleMachine{"PC01"}, kToday);
    WriteInventory(repo.path(), "000C291A2B3C.inv", SampleMachine{"PC02"}, kToday);
    WriteInventory(repo.path(), "PC03.inv", SampleMachine{"PC03"}, kToday);
    // The comment key "pc01" is lowercase, and the membership key for the MAC-named file is
    // lowercase too; group 3's parents lead back to group 1.
    WriteTables(repo.path(), {{"pc01", "Accueil \xE9t\xE9"}, {"000C291A2B3C", "Salle 2"}},
                {{1, "DOMAIN", 0}, {2, "Compta", 1}, {3, "Paie", 2}},
                {{"PC01", 3}, {"000c291a2b3c", 1}, {"PC03", 99}});
    CollectingSink sink;
    readInto(sink, {repo.path()}, ContextOn(kToday));
    // The comment keeps its Windows-1252 bytes here.
    EXPECT_EQ(sink.MachineNamed("PC01").Comment, "Accueil \xE9t\xE9");
    // The group path follows the parents from 3 up to 1, joined by " / ".
    EXPECT_EQ(sink.MachineNamed("PC01").Group, "DOMAIN / Compta / Paie");
    // In MAC mode the file is named after the address, which the tables may use as identity.
    EXPECT_EQ(sink.MachineNamed("PC02").Comment, "Salle 2");
    EXPECT_EQ(sink.MachineNamed("PC02").Group, "DOMAIN");
    // A membership in a group that does not exist ties to nothing.
    EXPECT_EQ(sink.MachineNamed("PC03").Group, "");
    EXPECT_EQ(sink.MachineNamed("PC03").Comment, "");
}

TEST(RepositoryReader, SeveralFoldersAreSitesOfOneReport) {
    test::TempFolder root{"varnolt-report"};
    fs::create_directories(root / "north/INVENTAIRE");
    fs::create_directories(root / "south/INVENTAIRE");
    fs::create_directories(root / "east");
    WriteInventory(root / "north/INVENTAIRE", "PC01.inv", SampleMachine{"PC01"}, kToday);
    WriteInventory(root / "south/INVENTAIRE", "PC01.inv", SampleMachine{"PC01"}, kToday);
    WriteInventory(root / "south/INVENTAIRE", "PC02.inv", SampleMachine{"PC02"}, kToday);
    WriteInventory(root / "east", "PC07.inv", SampleMachine{"PC07"}, kToday);
    // The trailing slash on the south path is ignored, so both INVENTAIRE folders share a last
    // name and keep their whole path. "east" is unique and keeps only its last name.
    const auto folders = LabelFolders({root / "north/INVENTAIRE", root / "south/INVENTAIRE/", root / "east"});
    // Folders of the same last name are told apart by their whole path.
    EXPECT_EQ(folders[0].Label, root / "north/INVENTAIRE");
    EXPECT_EQ(folders[2].Label, "east");
    CollectingSink sink;
    ReadRepositories(folders, ContextOn(kToday), {&sink}, ProgressCallback());
    // PC01 is in two sites and is counted once in each.
    ASSERT_EQ(sink.Machines.size(), 4u);
    EXPECT_EQ(sink.Machines[0].Site, folders[0].Label);
    EXPECT_EQ(sink.Machines[1].Site, folders[1].Label);
    const std::map<std::string, std::int64_t> bySite{{folders[0].Label, 1}, {folders[1].Label, 2}, {"east", 1}};
    EXPECT_EQ(sink.Summary.MachinesBySite(), bySite);
}

TEST(RepositoryReader, NothingReadOnlyWhenNoFileOrFolderCouldBeRead) {
    test::TempFolder root{"varnolt-report"};
    fs::create_directories(root / "empty");
    fs::create_directories(root / "broken");
    test::writeFile(root / "broken/PC01.inv", "not an inventory");
    // A missing folder, or one whose only file is damaged, means nothing was read. An empty folder
    // counts as read, and so does any list where at least one folder was read.
    const struct {
        std::vector<std::string> folders;
        bool nothingRead;
    } cases[] = {
        {{root / "missing"}, true},
        {{root / "broken"}, true},
        {{root / "empty"}, false},
        {{root / "missing", root / "empty"}, false},
    };
    for (const auto& c : cases) {
        CollectingSink sink;
        EXPECT_EQ(readInto(sink, c.folders, ContextOn(kToday)).NothingRead(), c.nothingRead) << c.folders[0];
    }
    CollectingSink sink;
    readInto(sink, {root / "missing"}, ContextOn(kToday));
    ASSERT_EQ(sink.Damaged.size(), 1u); // the folder that could not be listed is named
    // The folder that could not be listed is reported as a damaged entry, with its path as the
    // file name.
    EXPECT_EQ(sink.Damaged[0].FileName, root / "missing");
}

} // namespace
} // namespace varnolt::report

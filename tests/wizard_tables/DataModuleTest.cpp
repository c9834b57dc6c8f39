// The data module TdmInventaire: its set-up, the group numbering and its counter transaction, the
// key counters, the table file moves and the conversion of the old tree table.
#include "RepositoryFixture.h"

#include "shared/Errors.h"
#include "wizard/tables/TableFiles.h"
#include "wizard/tables/TreeTableRetirement.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

namespace varnolt::wizard {
namespace {

using tables::testing::RawFile;
using tables::testing::readFile;
using tables::testing::writeFile;
using testing::RepositoryFixture;
using testing::Rows;

namespace fs = std::filesystem;

// fs::exists here is the throwing overload, so an error other than absence raises filesystem_error
// instead of returning false.
bool exists(const std::string& path) { return fs::exists(path); }

// --- set-up ----------------------------------------------------------------------------------

TEST(DataModuleSetUp, AMissingRepositoryLeavesEverythingUnconfigured) {
    RepositoryFixture fixture;
    writeFile(fixture.import + "PARADOX.LCK", "stale");
    // The repository path names a folder that was never created, so the module finds no repository
    // and configures neither database.
    TdmInventaire dm({fixture.root / "Absent", fixture.import, fixture.wizard});
    EXPECT_FALSE(dm.Configured());
    EXPECT_EQ(dm.DB_Network.DatabaseName, "");
    EXPECT_EQ(dm.DB_Inventaire.DatabaseName, "");
    // With no database configured, opening a table must raise EDatabaseError rather than open
    // anything.
    EXPECT_THROW(dm.tabGroupe.Open(), EDatabaseError);
    // The lock file placed in the import folder shows that the clean-up runs only once a
    // repository is found.
    EXPECT_TRUE(exists(fixture.import + "PARADOX.LCK")) << "no clean-up without a repository";
}

TEST(DataModuleSetUp, TheSessionCleansStaleLockFilesAndConfiguresBothDatabases) {
    RepositoryFixture fixture;
    // The first three names are lock and control files in mixed letter case and must go.
    // "keep.txt" and "note.lck.txt" only resemble them and must stay, so the match is on the whole
    // name, whatever its letter case.
    for (const char* name : {"PARADOX.LCK", "pdoxusrs.lck", "PDOXUSRS.NET", "keep.txt", "note.lck.txt"})
        writeFile(fixture.import + name, "x");
    // A lock file one folder down, in the import's Tables folder, checks that the clean-up reaches
    // it too.
    writeFile(fixture.importTables + "Paradox.Lck", "x");
    // The same control file name in the repository's net folder must survive: the clean-up is
    // limited to the import side.
    writeFile(fixture.netFile + "PDOXUSRS.NET", "held by a client");

    TdmInventaire dm(fixture.paths());
    ASSERT_TRUE(dm.Configured());
    for (const char* gone : {"PARADOX.LCK", "pdoxusrs.lck", "PDOXUSRS.NET", "Tables/Paradox.Lck"})
        EXPECT_FALSE(exists(fixture.import + gone)) << gone;
    for (const char* kept : {"keep.txt", "note.lck.txt"}) EXPECT_TRUE(exists(fixture.import + kept)) << kept;
    EXPECT_TRUE(exists(fixture.netFile + "PDOXUSRS.NET")) << "the repository's control file is the clients'";
    EXPECT_TRUE(dm.UndeletedFiles().empty());

    EXPECT_EQ(dm.DB_Network.DatabaseName, "VLNET");
    // The network database points at the repository's net database folder and is opened shared;
    // the inventory database points at the import tables and is opened exclusive.
    EXPECT_EQ(dm.DB_Network.Directory(), fixture.netDb);
    EXPECT_FALSE(dm.DB_Network.Exclusive);
    EXPECT_EQ(dm.DB_Inventaire.DatabaseName, "VL");
    EXPECT_EQ(dm.DB_Inventaire.Directory(), fixture.importTables);
    EXPECT_TRUE(dm.DB_Inventaire.Exclusive);
    // Each table is bound to its own database: workstations to the inventory, key counters to the
    // network.
    EXPECT_EQ(dm.tabPoste.Database(), &dm.DB_Inventaire);
    EXPECT_EQ(dm.tabNetKeys.Database(), &dm.DB_Network);
}

TEST(DataModuleSetUp, AStaleFileThatCannotBeDeletedIsReportedAndTheCleanUpEnds) {
    // The superuser can delete despite the folder's permissions, so the failure this test needs
    // could not happen.
    if (geteuid() == 0) GTEST_SKIP() << "file permissions do not hold the superuser back";
    RepositoryFixture fixture;
    writeFile(fixture.importTables + "PARADOX.LCK", "held");
    // Without the owner's write bit, the file in this folder cannot be unlinked, while read and
    // exec still let the module list and find it.
    fs::permissions(fixture.importTables, fs::perms::owner_read | fs::perms::owner_exec);
    std::vector<std::string> reported;
    {
        // The callback collects each path the module could not delete; its second argument is not
        // used here.
        TdmInventaire dm(fixture.paths(), [&](const std::string& path, const std::string&) { reported.push_back(path); });
        EXPECT_TRUE(dm.Configured());
        // UndeletedFiles must hold the same paths, in the same order, as the callback received.
        EXPECT_EQ(dm.UndeletedFiles(), reported);
    }
    // Write permission is restored after the module is gone and before any ASSERT, so an early
    // return cannot leave a folder the fixture cannot remove.
    fs::permissions(fixture.importTables, fs::perms::owner_all);
    // One report only: the clean-up stops at the first file it cannot delete.
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find("PARADOX.LCK"), std::string::npos);
}

// --- group numbering -------------------------------------------------------------------------

class GroupNumbering : public ::testing::Test {
protected:
    // Every test starts with the counter at 41, so the first numbered group gets 42.
    void SetUp() override { fixture_.setGroupCounter(41); }
    // Puts the lock wait back to 10000, so a lowered wait set by one test does not carry over into
    // the next.
    void TearDown() override { tables::setLockWaitTime(10000); }

    RepositoryFixture fixture_;
};

TEST_F(GroupNumbering, TwoGroupsInARowTakeTheNextNumbersAndEditingTakesNone) {
    {
        TdmInventaire dm(fixture_.paths());
        dm.tabGroupe.Open();
        dm.tabNetKeys.Open();
        dm.insertGroup("A", 0, 0);
        // The last two arguments are the parent number and the level, as the expected row for B
        // shows: parent 42, level 1.
        dm.insertGroup("B", 42, 1);
        dm.tabGroupe.First();
        // Editing and posting an existing row must not take a number: after two inserts from 41,
        // the counter stays at 43.
        dm.tabGroupe.Edit();
        dm.tabGroupe.FieldByName("Nom").SetAsString("A2");
        dm.tabGroupe.Post();
    }
    // Each row is Nom, NoGroupe, Parent, Level.
    EXPECT_EQ(fixture_.groups(), (Rows{{"A2", "42", "0", "0"}, {"B", "43", "42", "1"}}));
    EXPECT_EQ(fixture_.groupCounter(), "43");
}

TEST_F(GroupNumbering, WithoutTheCounterRowGroupsGetNoNumberAndNoCounterIsTouched) {
    // With the NoGroupe counter row gone, inserting a group has no counter to read.
    RawFile(fixture_.netDb + "NetKeys.DB").exec("DELETE FROM NetKeys WHERE NomIndex = 'NoGroupe'");
    {
        TdmInventaire dm(fixture_.paths());
        dm.tabGroupe.Open();
        dm.tabNetKeys.Open();
        dm.insertGroup("A", 0, 0);
    }
    EXPECT_EQ(fixture_.groups(), (Rows{{"A", "", "0", "0"}}));
    // All remaining counters stay at -1, so no counter was touched by the insert.
    EXPECT_EQ(RawFile(fixture_.netDb + "NetKeys.DB").column("SELECT count(*) FROM NetKeys WHERE Ctr <> -1"),
              (std::vector<std::string>{"0"}));
}

TEST_F(GroupNumbering, TwoDataModulesTakingTurnsNeverShareANumber) {
    // Two modules on one repository, each with its own open tables, share the counter only through
    // the NetKeys table.
    TdmInventaire first(fixture_.paths());
    TdmInventaire second(fixture_.paths());
    for (TdmInventaire* dm : {&first, &second}) {
        dm->tabGroupe.Open();
        dm->tabNetKeys.Open();
    }
    first.insertGroup("first", 0, 0);
    second.insertGroup("second", 0, 0);
    first.insertGroup("third", 0, 0);
    // The counter goes from 41 to 42, 43 and 44, alternating between the modules without a gap or
    // a repeat.
    EXPECT_EQ(fixture_.groups(), (Rows{{"first", "42", "0", "0"}, {"second", "43", "0", "0"}, {"third", "44", "0", "0"}}));
    EXPECT_EQ(fixture_.groupCounter(), "44");
}

// Writer A inserts a group and takes its time before posting; writer B inserts meanwhile. B's
// counter read waits for A's posting, so B gets the number after A's.
TEST_F(GroupNumbering, AConcurrentWriterWaitsForThePendingGroupAndTakesTheNextNumber) {
    // The promise releases B only after A has inserted and read its number. The atomic lets A
    // check, after its pause, whether B's Insert has already returned.
    std::promise<void> aInserted;
    std::atomic<bool> bInserted{false};
    auto writerA = std::async(std::launch::async, [&] {
        TdmInventaire dm(fixture_.paths());
        dm.tabGroupe.Open();
        dm.tabNetKeys.Open();
        dm.tabGroupe.Insert();
        const auto number = dm.tabGroupe.FieldByName("NoGroupe").AsString();
        aInserted.set_value();
        // A pause of 300 ms gives B time to reach Insert. If that Insert returned during the
        // pause, A records it and the test fails.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const bool bGotInMeanwhile = bInserted.load();
        dm.tabGroupe.FieldByName("Nom").SetAsString("A");
        dm.tabGroupe.Post();
        return std::make_pair(number, bGotInMeanwhile);
    });
    aInserted.get_future().wait();
    {
        TdmInventaire dm(fixture_.paths());
        dm.tabGroupe.Open();
        dm.tabNetKeys.Open();
        dm.tabGroupe.Insert();
        bInserted = true;
        // 43, because A's pending group already holds 42.
        EXPECT_EQ(dm.tabGroupe.FieldByName("NoGroupe").AsString(), "43");
        dm.tabGroupe.FieldByName("Nom").SetAsString("B");
        dm.tabGroupe.Post();
    }
    const auto [numberA, bGotInMeanwhile] = writerA.get();
    EXPECT_EQ(numberA, "42");
    EXPECT_FALSE(bGotInMeanwhile) << "B read the counter while A's group was pending";
    // Groups made by a bare Insert and Post, without insertGroup, leave Parent and Level empty.
    EXPECT_EQ(fixture_.groups(), (Rows{{"A", "42", "", ""}, {"B", "43", "", ""}}));
    EXPECT_EQ(fixture_.groupCounter(), "43");
}

TEST_F(GroupNumbering, ACancelledGroupGivesItsNumberBackAndFreesTheCounter) {
    // A 200 ms wait makes the second Insert give up quickly while the first module holds the
    // counter.
    tables::setLockWaitTime(200);
    TdmInventaire first(fixture_.paths());
    TdmInventaire second(fixture_.paths());
    for (TdmInventaire* dm : {&first, &second}) {
        dm->tabGroupe.Open();
        dm->tabNetKeys.Open();
    }
    first.tabGroupe.Insert();
    EXPECT_THROW(second.tabGroupe.Insert(), EDatabaseError) << "the counter is held by the pending group";
    // The failed Insert leaves the second table browsing, so it can insert again later.
    EXPECT_EQ(second.tabGroupe.State(), tables::TDataSetState::dsBrowse);
    // Cancelling the pending group releases the counter without using 42.
    first.tabGroupe.Cancel();
    second.insertGroup("B", 0, 0);
    // The second module then gets 42, the number the cancelled group gave back.
    EXPECT_EQ(fixture_.groups(), (Rows{{"B", "42", "0", "0"}}));
}

// --- key counters and file moves -------------------------------------------------------------

TEST(KeyCounters, OnlyMissingNamesAreAddedWhateverTheLetterCase) {
    RepositoryFixture fixture;
    // The audit counter is renamed to lower case with value 5. It must still count as present and
    // keep its value.
    RawFile(fixture.netDb + "NetKeys.DB").exec("UPDATE NetKeys SET NomIndex = 'noaudit', Ctr = 5 WHERE NomIndex = 'NoAudit'");
    // These two removed names are the ones AddKeyCounter has to add back.
    RawFile(fixture.netDb + "NetKeys.DB").exec("DELETE FROM NetKeys WHERE NomIndex IN ('NoEquip', 'NoTypeEquip')");
    AddKeyCounter(fixture.paths(), {"NoAudit", "NoEquip", "NoTypeEquip", "NoGroupe"});
    // Names already present keep their place and value. The two missing ones are appended with Ctr
    // -1.
    EXPECT_EQ(tables::testing::tableRows(fixture.netDb + "NetKeys.DB", {"NomIndex", "Ctr"}),
              (Rows{{"NoGroupe", "0"},
                    {"noaudit", "5"},
                    {"NoEmplacement", "-1"},
                    {"NoTypeEquipChamps", "-1"},
                    {"NoEquip", "-1"},
                    {"NoTypeEquip", "-1"}}));
}

TEST(KeyCounters, AMissingGroupCounterStartsAtTheHighestGroupNumber) {
    const struct {
        Rows groups;
        std::string counter;
    } cases[] = {{{}, "0"}, {{{"A", "4", "0", "0"}, {"B", "9", "4", "1"}, {"C", "7", "4", "1"}}, "9"}};
    for (const auto& c : cases) {
        RepositoryFixture fixture;
        RawFile(fixture.netDb + "NetKeys.DB").exec("DELETE FROM NetKeys WHERE NomIndex = 'NoGroupe'");
        RepositoryFixture::addRows(fixture.netDb + "Groupes.db", {"Nom", "NoGroupe", "Parent", "Level"}, c.groups);
        AddGroupCounter(fixture.paths());
        EXPECT_EQ(fixture.groupCounter(), c.counter);
        // With the counter set to 41, a second call must find it and leave it alone.
        fixture.setGroupCounter(41);
        AddGroupCounter(fixture.paths());
        EXPECT_EQ(fixture.groupCounter(), "41") << "a counter that is there is left alone";
    }
}

TEST(TableFileMoves, OldFilesTakeTheirNewNamesAndAnOldFileWhoseNameIsTakenStays) {
    RepositoryFixture fixture;
    const std::string netDb = fixture.root.folder("Old2/NetDB");
    writeFile(netDb + "Logiciels_exclus.db", "excluded software");
    // The old name is in upper case here and in lower case in its companion files, and all of them
    // move, so old names match whatever their letter case.
    writeFile(netDb + "MODIFS_MANUELLE.db", "manual changes");
    writeFile(netDb + "modifs_manuelle.FAM", "family");
    writeFile(netDb + "modifs_manuelle.TV", "validity");
    // The .PX extension is not among the moved ones, so this file keeps its old name.
    writeFile(netDb + "modifs_manuelle.PX", "primary index");
    writeFile(netDb + "postes_commentaire.db", "older comments");
    // An existing file spelled "p_comm.DB" differs only in letter case from the new name, so that
    // new name counts as taken.
    writeFile(netDb + "p_comm.DB", "current comments");

    const std::string repository = fixture.root / "Old2";
    // The returned list names each old file that was left in place.
    const std::vector<TableFileLeft> left = UpgradeTableNames(repository);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].oldPath, netDb + "postes_commentaire.db");
    // newPath is reported with the spelling already on disk, "p_comm.DB".
    EXPECT_EQ(left[0].newPath, netDb + "p_comm.DB");
    EXPECT_TRUE(left[0].newNameTaken);
    EXPECT_EQ(readFile(netDb + "L_exclus.db"), "excluded software");
    EXPECT_EQ(readFile(netDb + "M_manu.db"), "manual changes");
    EXPECT_EQ(readFile(netDb + "M_manu.FAM"), "family");
    EXPECT_EQ(readFile(netDb + "M_manu.TV"), "validity");
    EXPECT_EQ(readFile(netDb + "modifs_manuelle.PX"), "primary index") << "files not in the list keep their names";
    EXPECT_EQ(readFile(netDb + "p_comm.DB"), "current comments");
    EXPECT_FALSE(exists(netDb + "P_comm.db")) << "no second file differing only in letter case";
    EXPECT_EQ(readFile(netDb + "postes_commentaire.db"), "older comments") << "the old file is never deleted";

    std::vector<std::string> before;
    for (const auto& entry : fs::directory_iterator(netDb)) before.push_back(entry.path().filename().string());
    // A second run again reports the file whose name is taken, and moves nothing.
    EXPECT_EQ(UpgradeTableNames(repository).size(), 1u);
    std::vector<std::string> after;
    for (const auto& entry : fs::directory_iterator(netDb)) after.push_back(entry.path().filename().string());
    // Both listings are sorted because directory_iterator gives no set order.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(before, after) << "a second run changes nothing";
}

TEST(TableFileMoves, AMoveThatFailsLeavesTheOldFileAndSaysSo) {
    RepositoryFixture fixture;
    const std::string netDb = fixture.root.folder("Old3/NetDB");
    writeFile(netDb + "postes_user.db", "users");
    fs::create_directories(netDb + "P_user.db/inside");  // a folder that is not empty cannot be replaced
    // A failed rename is reported in the same list as a taken name; only the old path is checked
    // here.
    const std::vector<TableFileLeft> left = UpgradeTableNames(fixture.root / "Old3");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].oldPath, netDb + "postes_user.db");
    EXPECT_EQ(readFile(netDb + "postes_user.db"), "users");
}

// --- the old tree table ----------------------------------------------------------------------

class TreeConversion : public ::testing::Test {
protected:
    void tree(const Rows& rows) {
        // The tree table has columns Nom, ImageIndex, NomGroupe and GUID. In these rows, 1 marks
        // the root, 3 a group and 2 a workstation.
        const std::string path = tables::testing::createSchemaTable(fixture_.netDb, "vtv.db");
        RepositoryFixture::addRows(path, {"Nom", "ImageIndex", "NomGroupe", "GUID"}, rows);
    }
    RepositoryFixture fixture_;
};

TEST_F(TreeConversion, GroupsTakeTheirLevelAndParentAndWorkstationsTheirGroup) {
    // Parent names are matched whatever their letter case ("Services", "compta"). A workstation
    // whose group is unknown (NOWHERE) gets no membership.
    tree({{"RACINE", "1", "", "NULL"},
          {"SERVICES", "3", "RACINE", "NULL"},
          {"COMPTA", "3", "Services", "NULL"},
          {"PC-COMPTA", "2", "compta", "{GUID-COMPTA}"},
          {"PC-PERDU", "2", "NOWHERE", "{GUID-PERDU}"}});
    ConvertTreeTable(fixture_.paths());
    // Numbers run from the fixture's counter 0 as 1, 2, 3. Level counts from 0 at the root, and
    // Parent holds the parent's new number.
    EXPECT_EQ(fixture_.groups(), (Rows{{"RACINE", "1", "0", "0"}, {"SERVICES", "2", "1", "1"}, {"COMPTA", "3", "2", "2"}}));
    EXPECT_EQ(fixture_.memberships(), (Rows{{"{GUID-COMPTA}", "3"}}));
    EXPECT_EQ(fixture_.groupCounter(), "3");
}

TEST_F(TreeConversion, AFirstRowThatIsNoRootIsSkippedAndItsChildrenGetParentZero) {
    // The first row is not marked 1, so it is not taken as the root and is dropped. Its child
    // COMPTA then becomes number 1 with parent 0, still at level 1.
    tree({{"SERVICES", "3", "", "NULL"}, {"COMPTA", "3", "SERVICES", "NULL"}, {"PC", "2", "COMPTA", "{G}"}});
    ConvertTreeTable(fixture_.paths());
    EXPECT_EQ(fixture_.groups(), (Rows{{"COMPTA", "1", "0", "1"}}));
    EXPECT_EQ(fixture_.memberships(), (Rows{{"{G}", "1"}}));
}

// A parent name that no row carries ends the climb; repeated names and names that loop neither
// stall the climb nor make the walk visit a row twice.
TEST_F(TreeConversion, TheClimbEndsAtAMissingParentAndTheWalkNeverGoesBack) {
    tree({{"ROOT", "1", "", "NULL"},
          {"ORPHAN", "3", "MISSING", "NULL"},
          {"B1", "3", "ROOT", "NULL"},
          {"DUP", "3", "B1", "NULL"},
          {"B2", "3", "ROOT", "NULL"},
          {"DUP", "3", "B2", "NULL"},
          {"SELF", "3", "SELF", "NULL"},
          {"P", "3", "Q", "NULL"},
          {"Q", "3", "P", "NULL"},
          {"PC", "2", "DUP", "{G}"}});
    // The conversion runs on another thread so that a loop can be noticed here instead of hanging
    // the test.
    auto conversion = std::async(std::launch::async, [&] { ConvertTreeTable(fixture_.paths()); });
    if (conversion.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        // A looping conversion cannot be stopped from here: end the test process as failed.
        std::fprintf(stderr, "the tree conversion loops\n");
        // _Exit skips destructors. The future's destructor would otherwise wait forever for the
        // looping thread.
        std::_Exit(1);
    }
    conversion.get();
    // ORPHAN's parent is missing, and SELF's climb stops at itself: both get parent 0, level 0. P
    // gets parent 0 but level 1, from the loop with Q. Q is then filed under P (8). Each DUP gets
    // its own number, 4 and 6.
    EXPECT_EQ(fixture_.groups(), (Rows{{"ROOT", "1", "0", "0"},
                                       {"ORPHAN", "2", "0", "0"},
                                       {"B1", "3", "1", "1"},
                                       {"DUP", "4", "3", "2"},
                                       {"B2", "5", "1", "1"},
                                       {"DUP", "6", "5", "2"},
                                       {"SELF", "7", "0", "0"},
                                       {"P", "8", "0", "1"},
                                       {"Q", "9", "8", "1"}}));
    EXPECT_EQ(fixture_.memberships(), (Rows{{"{G}", "4"}})) << "parents are found by name: the first DUP";
}

TEST_F(TreeConversion, AnEmptyTreeChangesNothing) {
    tree({});
    ConvertTreeTable(fixture_.paths());
    EXPECT_TRUE(fixture_.groups().empty());
    // An empty tree leaves the counter at the fixture's starting 0.
    EXPECT_EQ(fixture_.groupCounter(), "0");
}

// --- a conversion cut off part-way -----------------------------------------------------------

// A root, groups four levels deep in three branches, and workstations filed in them.
Rows treeWithBranches() {
    // One root, then 3 branches of 4 nested groups (13 groups in all), each group with 4
    // workstations (48), 61 rows.
    Rows rows{{"ROOT", "1", "", "NULL"}};
    for (int branch = 0; branch < 3; ++branch) {
        std::string parent = "ROOT";
        for (int depth = 0; depth < 4; ++depth) {
            const std::string group = "G" + std::to_string(branch) + "-" + std::to_string(depth);
            rows.push_back({group, "3", parent, "NULL"});
            for (int pc = 0; pc < 4; ++pc)
                rows.push_back({group + "-PC" + std::to_string(pc), "2", group, "{" + group + "-" + std::to_string(pc) + "}"});
            parent = group;
        }
    }
    return rows;
}

struct ConvertedTree {
    Rows groups, memberships;
    std::string counter;
    // The defaulted comparison compares groups, memberships and counter in that order.
    bool operator==(const ConvertedTree&) const = default;
};

ConvertedTree convertedTree(RepositoryFixture& fixture) {
    return {fixture.groups(), fixture.memberships(), fixture.groupCounter()};
}

// Each fixture gets the same tree plus one group already numbered 7 with the counter at 7.
// Converted groups then start at 8, and the earlier group must survive a cut-off conversion.
void addTree(RepositoryFixture& fixture, const Rows& rows) {
    RepositoryFixture::addRows(tables::testing::createSchemaTable(fixture.netDb, "vtv.db"),
                               {"Nom", "ImageIndex", "NomGroupe", "GUID"}, rows);
    RepositoryFixture::addRows(fixture.netDb + "Groupes.db", {"Nom", "NoGroupe", "Parent", "Level"},
                               {{"DEJA LA", "7", "0", "0"}});
    fixture.setGroupCounter(7);
}

// Killed ends the process with no chance to clean up. Failed throws, so the conversion's own error
// path runs.
enum class Stop { Killed, Failed };

// Runs the conversion until tree row `at`, where it is stopped. Before that, at row 20, it pauses
// long enough for the rows posted so far to be committed, so the stop leaves part of the work.
void convertUntil(RepositoryFixture& fixture, Stop stop, int at) {
    // Builds the callback ConvertAndKeepTreeTable calls for each row. For Killed, the throw after
    // the kill is never reached.
    const auto stopAt = [at](Stop how) {
        return [at, how](int row) {
            if (row == 20) std::this_thread::sleep_for(std::chrono::milliseconds(300));
            if (row != at) return;
            // SIGKILL cannot be caught, so nothing in the conversion runs after this.
            if (how == Stop::Killed) ::kill(::getpid(), SIGKILL);
            throw EOSError("stopped on purpose");
        };
    };
    if (stop == Stop::Failed) {
        EXPECT_THROW(ConvertAndKeepTreeTable(fixture.paths(), stopAt(stop)), EOSError);
        return;
    }
    // The kill happens in a forked child, so only the child dies and this process can inspect the
    // files it left.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        try {
            // The child catches everything and leaves through _exit, never returning into the test
            // framework. An exit without a signal fails the WIFSIGNALED check below.
            ConvertAndKeepTreeTable(fixture.paths(), stopAt(stop));
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the conversion was not killed";
}

TEST(TreeConversionCutOff, RunAgainItEndsWithTheRowsOfASingleRun) {
    const Rows tree = treeWithBranches();
    RepositoryFixture single;
    addTree(single, tree);
    ConvertAndKeepTreeTable(single.paths());
    const ConvertedTree expected = convertedTree(single);
    // 14 groups: the one added by addTree and the 13 converted. The 48 memberships are one per
    // workstation.
    ASSERT_EQ(expected.groups.size(), 14u);  // the group that was there, and 13 converted
    ASSERT_EQ(expected.memberships.size(), 48u);

    for (const Stop stop : {Stop::Killed, Stop::Failed}) {
        // Stops at the first row, after the pause at row 20, and at the last row.
        for (const int at : {1, 40, static_cast<int>(tree.size())}) {
            SCOPED_TRACE((stop == Stop::Killed ? "killed at row " : "failed at row ") + std::to_string(at));
            RepositoryFixture fixture;
            addTree(fixture, tree);
            convertUntil(fixture, stop, at);
            EXPECT_TRUE(exists(fixture.netDb + kTreeTableName)) << "a cut-off conversion keeps the tree table";
            // Only a stop after the pause at row 20 is sure to have committed more than the group
            // added by addTree.
            if (at > 20) {
                EXPECT_GT(fixture.groups().size(), 1u) << "the stop left part of the work";
            }
            // A second run with no stop must finish the work, whatever the first run left.
            ConvertAndKeepTreeTable(fixture.paths());
            EXPECT_TRUE(convertedTree(fixture) == expected);
            EXPECT_EQ(fixture.groups(), expected.groups);
            EXPECT_EQ(fixture.groupCounter(), expected.counter);
            EXPECT_FALSE(exists(fixture.netDb + kTreeTableName));
            // After a complete run, the tree table is kept as its backup, and the conversion
            // marker is gone.
            EXPECT_TRUE(exists(fixture.netDb + kTreeTableBackup));
            EXPECT_FALSE(exists(fixture.netDb + kTreeConversionMarker));
        }
    }
}

TEST(TreeConversionCutOff, AConvertedTreeIsKeptUnderAFreeBackupNameAndItsLeftoversCounted) {
    RepositoryFixture fixture;
    // A file already at the backup name makes the backup take the next free name, the same name
    // with "2" appended.
    writeFile(fixture.netDb + kTreeTableBackup, "an earlier backup");
    RepositoryFixture::addRows(tables::testing::createSchemaTable(fixture.netDb, "vtv.db"),
                               {"Nom", "ImageIndex", "NomGroupe", "GUID"},
                               {{"SERVICES", "3", "", "NULL"}, {"PC", "2", "NOWHERE", "{G}"}, {"X", "5", "", "NULL"}});
    const TreeTableOutcome outcome = ConvertAndKeepTreeTable(fixture.paths());
    // None of the three rows converts: the first is no root, the workstation's group is unknown
    // and X is neither group nor workstation. So all three are counted.
    EXPECT_EQ(outcome.rowsNotConverted, 3);
    EXPECT_EQ(outcome.backupPath, fixture.netDb + kTreeTableBackup + "2");
    // The earlier backup is left as it was.
    EXPECT_EQ(readFile(fixture.netDb + kTreeTableBackup), "an earlier backup");
    EXPECT_TRUE(exists(outcome.backupPath));
}

} // namespace
} // namespace varnolt::wizard

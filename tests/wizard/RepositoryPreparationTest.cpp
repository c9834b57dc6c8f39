/*
 * Tests PrepareRepository against a test installation and a temporary repository, which each test
 * first fills with a given state: empty, an older generation, an old tree table, stale control
 * files, planted links or blocking folders. The fixture builds fresh PreparationSettings on every
 * call and resets the recording UI, so each run's warnings, messages and progress can be checked
 * alone. The checks cover the copied program files, the tables, the version marker and the
 * progress sequence. Failing runs must end with false, name the cause, hide the progress window
 * and leave the repository unchanged.
 */
#include "WizardInstallation.h"

#include "shared/FileNames.h"
#include "wizard/OpenClients.h"
#include "tables/TTable.h"
#include "wizard/RepositoryFiles.h"
#include "wizard/RepositoryPreparation.h"
#include "wizard/RepositoryState.h"
#include "wizard/SoftwareListFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sys/stat.h>

namespace varnolt::wizard::test {
namespace {

class RepositoryPreparationTest : public testing::Test {
protected:
    // Builds the settings anew on each call, so fields changed in a test body, such as
    // repositoryAs or uniqueNames, take effect on the next run.
    bool prepare() {
        PreparationSettings settings;
        settings.repository = repositoryAs.empty() ? repository.path() : repositoryAs;
        settings.wizardFolder = installation.W();
        settings.uniqueNames = uniqueNames;
        // Three copy attempts with no pause between them let the retry test count exactly three
        // tries without waiting.
        settings.agentCopyAttempts = 3;
        settings.agentCopyPause = std::chrono::milliseconds(0);
        settings.copyChunkSize = 4096;
        // Fresh UI for each run, so a second prepare() in one test shows only that run's records.
        ui = RecordingUi();
        return PrepareRepository(settings, softwareList, texts, ui, &failure);
    }
    std::string netDb(const std::string& name) const { return repository / ("NetDB/" + name); }

    Installation installation;
    TempFolder repository;
    std::string repositoryAs;  // another path to the same repository, when not empty
    SoftwareListModel softwareList;
    KeyTexts texts;
    RecordingUi ui;
    // Set to false in DuplicatedNamesRunTheAgentInMacMode, where the agent is then expected to get
    // /Mac as its first argument.
    bool uniqueNames = true;
    std::string failure;
};

TEST_F(RepositoryPreparationTest, EmptyFolderIsPreparedCompletely) {
    // The one entry must come out as a Name= line in Dozuvezad.ini.
    softwareList.add({"Outil", "c:\\outil\\outil.exe"});
    ASSERT_TRUE(prepare()) << failure;
    EXPECT_TRUE(failure.empty());
    EXPECT_TRUE(ui.warnings.empty());
    for (const char* folder : {"NetFile", "NetDB", "Client"}) EXPECT_TRUE(directoryExists(repository / folder)) << folder;
    EXPECT_EQ(readFile(repository / "Dozuvezad.exe"), readFile(installation.agentExe()));
    // The fake agent's inventory mirrors its arguments: here only the repository path, and in mac
    // mode /Mac comes first.
    ASSERT_TRUE(waitForFile(repository / "FAKEAGENT.inv"));  // the native agent was started once
    EXPECT_EQ(readFile(repository / "FAKEAGENT.inv"), repository.path() + "\n");
    for (const std::string& name : installation.templateNames())
        EXPECT_EQ(readFile(netDb(name)), readFile(installation.W() + "Tables/" + name)) << name;
    // Version.ini is written from the installation's own copy; a later test changes that copy and
    // sees the change come through.
    EXPECT_EQ(readFile(repository / "Version.ini"), "[Info]\r\nVersionMineure=2700\r\n");
    EXPECT_EQ(readFile(repository / "Client/Client_Setup.exe"), readFile(installation.clientInstaller()));
    EXPECT_NE(readFile(repository / "Dozuvezad.ini").find("Name=Outil"), std::string::npos);
    EXPECT_EQ(ReadRepositoryVersion(repository.path()), WizardVersion);
}

// The state check, the open-clients check, the load of the special-software list and the run
// share one listing of the repository, in a new repository and in one of this generation.
TEST_F(RepositoryPreparationTest, TheChecksAndTheRunListTheRepositoryAtMostOnce) {
    // Twenty inventory files make the repository worth listing, so any repeated listing would show
    // in the count.
    for (int i = 0; i < 20; ++i) writeFile(repository / ("PC" + std::to_string(i) + ".inv"), "");
    for (int run = 1; run <= 2; ++run) {
        // The repository's listing count is read before and after, while this scope lives. Run 1
        // covers a new repository, and run 2 the same one once it is of this generation.
        const FileNameIndexScope oneListingPerFolder;
        const unsigned long before = folderListingCounts()[repository.path()];
        const RepositoryCheck check = CheckRepositoryState(repository.path(), texts, ui);
        ASSERT_TRUE(allowsNext(check.state)) << run;
        EXPECT_FALSE(CheckClientsOpen(check.path, texts, ui));
        LoadSoftwareList(softwareList, check.path, agentListFileName(installation.W()));
        ASSERT_TRUE(prepare()) << failure;
        // The state check, the open-clients check, the list load and the run together may add at
        // most one listing.
        EXPECT_LE(folderListingCounts()[repository.path()] - before, 1u) << run;
    }
}

TEST_F(RepositoryPreparationTest, ProgressRunsToTheEndAndTheWindowIsHidden) {
    ASSERT_TRUE(prepare()) << failure;
    EXPECT_EQ(ui.progressCaption, "[Progress/Copie]");
    ASSERT_FALSE(ui.progressFiles.empty());
    // The agent is the first file reported and the client installer the last.
    EXPECT_EQ(ui.progressFiles.front(), "Dozuvezad.exe[Progress/Vers]" + repository.path());
    EXPECT_EQ(ui.progressFiles.back(), "Client_Setup.exe[Progress/Vers]" + repository.path());
    // One progress entry per template table plus three others, the agent and the installer among
    // them.
    EXPECT_EQ(ui.progressFiles.size(), installation.templateNames().size() + 3);
    ASSERT_FALSE(ui.positions.empty());
    // Sorted with no two neighbours equal means the positions rise strictly, and the last one is
    // 100.
    EXPECT_TRUE(std::is_sorted(ui.positions.begin(), ui.positions.end()));
    EXPECT_EQ(std::adjacent_find(ui.positions.begin(), ui.positions.end()), ui.positions.end());
    EXPECT_EQ(ui.positions.back(), 100);
    EXPECT_FALSE(ui.progressVisible);
}

TEST_F(RepositoryPreparationTest, SecondRunReplacesTheProgramFilesAndKeepsTheTables) {
    ASSERT_TRUE(prepare()) << failure;
    // A row added by hand must survive the second run.
    appendRow(netDb("Groupes.db"), {{"Nom", std::string("KEPT")}, {"NoGroupe", std::int64_t(7)}});
    ::unlink(netDb("P_comm.db").c_str());
    // New source contents, so the second run can be seen to replace each program file.
    writeFile(installation.agentExe(), "MZ windows census agent, generation two");
    writeFile(installation.W() + "Version.ini", "[Info]\r\nVersionMineure=2700\r\nBuild=2\r\n");
    writeFile(installation.clientInstaller(), "client installer, new");

    ASSERT_TRUE(prepare()) << failure;
    EXPECT_EQ(columnTexts(netDb("Groupes.db"), "Nom"), std::vector<std::string>{"KEPT"});
    EXPECT_TRUE(exists(netDb("P_comm.db")));  // a missing table comes back from the templates
    EXPECT_EQ(readFile(repository / "Dozuvezad.exe"), "MZ windows census agent, generation two");
    EXPECT_NE(readFile(repository / "Version.ini").find("Build=2"), std::string::npos);
    EXPECT_EQ(readFile(repository / "Client/Client_Setup.exe"), "client installer, new");
}

TEST_F(RepositoryPreparationTest, ExistingTablesCountWhateverTheirLetterCase) {
    // An existing table in a lower-case folder, under a lower-case name.
    createTable(repository / "netdb/groupes.DB", "Groupes.db");
    appendRow(repository / "netdb/groupes.DB", {{"Nom", std::string("MINE")}});
    ASSERT_TRUE(prepare()) << failure;
    // Neither a second NetDB folder nor a template copy beside the existing table may appear; the
    // user's row stays.
    EXPECT_FALSE(exists(repository / "NetDB"));
    EXPECT_FALSE(exists(repository / "netdb/Groupes.db"));
    EXPECT_EQ(columnTexts(repository / "netdb/groupes.DB", "Nom"), std::vector<std::string>{"MINE"});
}

TEST_F(RepositoryPreparationTest, Generation24IsUpgraded) {
    // Config.ini marks a repository of the 2.4 generation, as the TreeCase comment says.
    writeFile(repository / "Config.ini", "[Config]\r\nA=1\r\n");
    // A comment table under its old name, with the layout of P_comm.db.
    createTable(netDb("postes_commentaire.db"), "P_comm.db");
    appendRow(netDb("postes_commentaire.db"), {{"GUID", std::string("G-1")}, {"commentaire", std::string("garder")}});
    copyFile(installation.W() + "Tables/NetKeys.DB", netDb("NetKeys.DB"));
    writeFile(repository / "PC01.inv", "inventory");

    ASSERT_TRUE(prepare()) << failure;
    // The upgrade removes Config.ini and writes the current version marker.
    EXPECT_FALSE(exists(repository / "Config.ini"));
    EXPECT_EQ(ReadRepositoryVersion(repository.path()), "2700");
    EXPECT_FALSE(exists(netDb("postes_commentaire.db")));
    // The comment row moves to the table's new name.
    EXPECT_EQ(columnTexts(netDb("P_comm.db"), "commentaire"), std::vector<std::string>{"garder"});
    const std::vector<std::string> counters = columnTexts(netDb("NetKeys.DB"), "NomIndex");
    // Each counter must appear exactly once in NetKeys.DB, whether it was there before or has just
    // been added.
    for (const char* counter : {"NoGroupe", "NoAudit", "NoEmplacement", "NoEquip", "NoTypeEquip", "NoTypeEquipChamps"})
        EXPECT_EQ(std::count(counters.begin(), counters.end(), counter), 1) << counter;
    // Inventory files are left untouched.
    EXPECT_EQ(readFile(repository / "PC01.inv"), "inventory");
}

// A tree table is converted below 2.4.9 and merely deleted from 2.4.9 on. A repository without
// any version marker (its "Config.ini" gone, or never there) counts as older than 2.4.9.
struct TreeCase {
    // Test name shown by the instantiation.
    const char* name;
    // Config.ini contents, or null for no such file.
    const char* configIni;
    // VersionMineure written to Version.ini, or null for no Version.ini.
    const char* versionMineure;
    // Whether the tree is expected to become groups and a kept vtv.db.bak.
    bool converted;
};

class TreeTableConversion : public RepositoryPreparationTest, public testing::WithParamInterface<TreeCase> {};

TEST_P(TreeTableConversion, TreeTableIsConvertedOrDropped) {
    const TreeCase& c = GetParam();
    if (c.configIni) writeFile(repository / "Config.ini", c.configIni);
    // With 2400, below 2490, the tree is converted; with 2490 it is only deleted.
    if (c.versionMineure) writeFile(repository / "Version.ini", std::string("[Info]\r\nVersionMineure=") + c.versionMineure + "\r\n");
    for (const char* table : {"NetKeys.DB", "Groupes.db", "guidgrp.db"})
        copyFile(installation.W() + "Tables/" + table, netDb(table));
    // Two group rows, RACINE at the root and SERVICES under it, and a workstation row with GUID
    // G-1 under SERVICES.
    createTable(netDb("vtv.db"), "vtv.db");
    appendRow(netDb("vtv.db"), {{"Nom", std::string("RACINE")}, {"ImageIndex", std::int64_t(1)}});
    appendRow(netDb("vtv.db"), {{"Nom", std::string("SERVICES")}, {"NomGroupe", std::string("RACINE")}, {"ImageIndex", std::int64_t(3)}});
    appendRow(netDb("vtv.db"), {{"Nom", std::string("PC01")}, {"NomGroupe", std::string("SERVICES")}, {"ImageIndex", std::int64_t(2)}, {"GUID", std::string("G-1")}});

    ASSERT_TRUE(prepare()) << failure;
    EXPECT_FALSE(exists(netDb("vtv.db")));
    // vtv.db.bak exists only after a conversion, and the conversion's work file vtv.conversion.ini
    // is never left behind.
    EXPECT_EQ(exists(netDb("vtv.db.bak")), c.converted) << "a converted tree is kept under a backup name";
    EXPECT_FALSE(exists(netDb("vtv.conversion.ini")));
    const std::vector<std::string> groups = columnTexts(netDb("Groupes.db"), "Nom");
    if (c.converted) {
        EXPECT_EQ(groups, (std::vector<std::string>{"RACINE", "SERVICES"}));
        EXPECT_EQ(columnTexts(netDb("guidgrp.db"), "GUID"), std::vector<std::string>{"G-1"});
    } else {
        EXPECT_TRUE(groups.empty());
    }
    EXPECT_EQ(ReadRepositoryVersion(repository.path()), "2700");
}

// The last two cases have no Version.ini. A bare Config.ini, or no marker at all, counts as below
// 2.4.9, so both convert.
INSTANTIATE_TEST_SUITE_P(Generations, TreeTableConversion,
                         testing::Values(TreeCase{"Version2400", nullptr, "2400", true},
                                         TreeCase{"Version2490", nullptr, "2490", false},
                                         TreeCase{"Generation24", "[Config]\r\n", nullptr, true},
                                         TreeCase{"NoVersionMarker", nullptr, nullptr, true}),
                         [](const testing::TestParamInfo<TreeCase>& info) { return info.param.name; });

// An old comment table whose new name is taken stays where it is, and the run says so, naming
// both files.
TEST_F(RepositoryPreparationTest, AnOldTableWhoseNewNameIsTakenIsKeptAndTold) {
    // The old comment table holds a row, while the new name is already taken by a template copy.
    createTable(netDb("postes_commentaire.db"), "P_comm.db");
    appendRow(netDb("postes_commentaire.db"), {{"GUID", std::string("G-1")}, {"commentaire", std::string("garder")}});
    copyFile(installation.W() + "Tables/P_comm.db", netDb("P_comm.db"));
    ASSERT_TRUE(prepare()) << failure;
    EXPECT_EQ(columnTexts(netDb("postes_commentaire.db"), "commentaire"), std::vector<std::string>{"garder"});
    // Exactly one information message, naming the old file, then the key, then the taken name.
    EXPECT_EQ(ui.informations, std::vector<std::string>{netDb("postes_commentaire.db") + "[Msg/TableNameTaken]" +
                                                        netDb("P_comm.db")});
}

// A counter table without the group counter gets it before the tree is converted, so the groups
// are numbered and the workstations filed; tree rows that give nothing are counted and told.
TEST_F(RepositoryPreparationTest, AnOldTreeIsNumberedWithoutItsCounterRowAndItsLeftoversAreTold) {
    // Version 2400 makes the run convert the tree.
    writeFile(repository / "Version.ini", "[Info]\r\nVersionMineure=2400\r\n");
    for (const char* table : {"NetKeys.DB", "Groupes.db", "guidgrp.db"})
        copyFile(installation.W() + "Tables/" + table, netDb(table));
    {
        // Removes the NoGroupe counter row, so the run has to add it before it can number the
        // groups.
        tables::TTable keys;
        keys.SetTableName(netDb("NetKeys.DB"));
        keys.Open();
        ASSERT_TRUE(keys.Locate("NomIndex", "NoGroupe"));
        keys.Delete();
        keys.Close();
    }
    createTable(netDb("vtv.db"), "vtv.db");
    appendRow(netDb("vtv.db"), {{"Nom", std::string("RACINE")}, {"ImageIndex", std::int64_t(1)}});
    appendRow(netDb("vtv.db"), {{"Nom", std::string("SERVICES")}, {"NomGroupe", std::string("RACINE")}, {"ImageIndex", std::int64_t(3)}});
    appendRow(netDb("vtv.db"), {{"Nom", std::string("PC01")}, {"NomGroupe", std::string("SERVICES")}, {"ImageIndex", std::int64_t(2)}, {"GUID", std::string("G-1")}});
    // PC02 points at AILLEURS, which is no group in the tree, so this row gives nothing.
    appendRow(netDb("vtv.db"), {{"Nom", std::string("PC02")}, {"NomGroupe", std::string("AILLEURS")}, {"ImageIndex", std::int64_t(2)}, {"GUID", std::string("G-2")}});

    ASSERT_TRUE(prepare()) << failure;
    // RACINE gets 1 and SERVICES gets 2, and PC01 is filed under 2.
    EXPECT_EQ(columnTexts(netDb("Groupes.db"), "NoGroupe"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(columnTexts(netDb("guidgrp.db"), "NoGroupe"), std::vector<std::string>{"2"});
    // The count 1 is for PC02, told together with the backup that still holds it.
    EXPECT_EQ(ui.informations, std::vector<std::string>{"1[Msg/TreeRowsNotConverted]" + netDb("vtv.db.bak")});
    EXPECT_EQ(columnTexts(netDb("vtv.db.bak"), "Nom").size(), 4u) << "the old tree is kept whole";
}

TEST_F(RepositoryPreparationTest, VersionMarkerThatIsNoNumberStopsBeforeAnyChange) {
    // A VersionMineure that is not a number must stop the run before it changes anything.
    writeFile(repository / "Version.ini", "[Info]\r\nVersionMineure=abc\r\n");
    createTable(netDb("vtv.db"), "vtv.db");
    writeFile(repository / "NetFile/OLD.NET", "");
    EXPECT_FALSE(prepare());
    // The failure text carries the conversion error's type name.
    EXPECT_NE(failure.find("EConvertError"), std::string::npos) << failure;
    // The stale control file is still there, no agent was copied and no Client folder was made.
    EXPECT_TRUE(exists(repository / "NetFile/OLD.NET"));
    EXPECT_FALSE(exists(repository / "Dozuvezad.exe"));
    EXPECT_FALSE(exists(repository / "Client"));
}

TEST_F(RepositoryPreparationTest, ReadOnlySourcesArriveWritable) {
    // Every source is made read-only, so the checks show that the copies still come out
    // owner-writable.
    for (const std::string& name : installation.templateNames()) ::chmod((installation.W() + "Tables/" + name).c_str(), 0444);
    for (const std::string& file : {installation.agentExe(), installation.W() + "Version.ini", installation.clientInstaller()})
        ::chmod(file.c_str(), 0444);
    ASSERT_TRUE(prepare()) << failure;
    EXPECT_TRUE(ownerCanWrite(repository / "Dozuvezad.exe"));
    EXPECT_TRUE(ownerCanWrite(repository / "Version.ini"));
    EXPECT_TRUE(ownerCanWrite(repository / "Client/Client_Setup.exe"));
    for (const std::string& name : installation.templateNames()) EXPECT_TRUE(ownerCanWrite(netDb(name))) << name;
    // A second run must be able to overwrite the copies the first run left.
    ASSERT_TRUE(prepare()) << failure;  // and a second run can replace them
}

TEST_F(RepositoryPreparationTest, StaleControlAndLockFilesAreDeleted) {
    writeFile(repository / "NetFile/PDOXUSRS.NET", "");
    writeFile(netDb("PARADOX.LCK"), "");
    // The lower-case name must be deleted too, so lock files are matched whatever their letter
    // case.
    writeFile(netDb("pdoxusrs.lck"), "");
    ASSERT_TRUE(prepare()) << failure;
    EXPECT_FALSE(exists(repository / "NetFile/PDOXUSRS.NET"));
    EXPECT_FALSE(exists(netDb("PARADOX.LCK")));
    EXPECT_FALSE(exists(netDb("pdoxusrs.lck")));
}

TEST_F(RepositoryPreparationTest, DuplicatedNamesRunTheAgentInMacMode) {
    uniqueNames = false;
    ASSERT_TRUE(prepare()) << failure;
    ASSERT_TRUE(waitForFile(repository / "FAKEAGENT.inv"));
    EXPECT_EQ(readFile(repository / "FAKEAGENT.inv"), "/Mac\n" + repository.path() + "\n");
}

TEST_F(RepositoryPreparationTest, EmptyListDeletesTheListFile) {
    // A list file left from an earlier run is deleted when the list is empty, since the fixture's
    // list has no entries here.
    writeFile(repository / "Dozuvezad.ini", "[ManualSoftwareCount]\r\nCount=1\r\n");
    ASSERT_TRUE(prepare()) << failure;
    EXPECT_FALSE(exists(repository / "Dozuvezad.ini"));
}

TEST_F(RepositoryPreparationTest, MissingWindowsAgentIsAFailure) {
    ::unlink(installation.agentExe().c_str());
    EXPECT_FALSE(prepare());
    ASSERT_EQ(ui.warnings.size(), 1u);
    EXPECT_NE(ui.warnings[0].find("Dozuvezad/*.exe"), std::string::npos) << ui.warnings[0];
    EXPECT_NE(failure.find("*.exe"), std::string::npos) << failure;
    EXPECT_FALSE(ui.progressVisible);
    // No table was made, so the run stopped before the tables.
    EXPECT_FALSE(exists(netDb("Groupes.db")));
}

TEST_F(RepositoryPreparationTest, MissingNativeAgentIsAFailure) {
    ::unlink(installation.nativeAgent().c_str());
    EXPECT_FALSE(prepare());
    ASSERT_EQ(ui.warnings.size(), 1u);
    EXPECT_NE(ui.warnings[0].find("Dozuvezad/Dozuvezad"), std::string::npos) << ui.warnings[0];
}

// The server's own census runs by itself: a slow agent (one that waits for a file this test
// creates only after the run) and a failing one leave the run complete, with its tables and its
// version marker.
TEST_F(RepositoryPreparationTest, TheAgentNeitherDelaysNorDecidesTheRun) {
    // The fake agent reads these variables: FAKE_AGENT_EXIT makes it exit with 3, and
    // FAKE_AGENT_WAIT_FOR makes it wait until the named file exists.
    const struct {
        const char* variable;
        std::string value;
    } agents[] = {{"FAKE_AGENT_EXIT", "3"}, {"FAKE_AGENT_WAIT_FOR", repository / "release"}};
    for (const auto& agent : agents) {
        ::setenv(agent.variable, agent.value.c_str(), 1);
        const bool ok = prepare();
        ::unsetenv(agent.variable);
        EXPECT_TRUE(ok) << agent.variable << ": " << failure;
        EXPECT_TRUE(ui.warnings.empty()) << agent.variable;
        EXPECT_EQ(readFile(repository / "Version.ini"), "[Info]\r\nVersionMineure=2700\r\n") << agent.variable;
        EXPECT_TRUE(exists(netDb("Groupes.db"))) << agent.variable;
        // No inventory yet: the failing agent writes none, and the slow one is still waiting when
        // the run ends.
        EXPECT_FALSE(exists(repository / "FAKEAGENT.inv")) << agent.variable;
        EXPECT_FALSE(ui.progressVisible);
    }
    // Creating the release file lets the slow agent go on, and its inventory must then appear.
    writeFile(repository / "release", "");
    EXPECT_TRUE(waitForFile(repository / "FAKEAGENT.inv")) << "the slow agent finished after the run";
}

TEST_F(RepositoryPreparationTest, AgentCopyIsRetriedABoundedNumberOfTimes) {
    // A folder at the agent's name makes every copy attempt fail.
    std::filesystem::create_directories(repository / "Dozuvezad.exe");  // no file can take its place
    EXPECT_FALSE(prepare());
    // Each attempt reports the same progress entry, so three entries match agentCopyAttempts.
    EXPECT_EQ(std::count(ui.progressFiles.begin(), ui.progressFiles.end(),
                         "Dozuvezad.exe[Progress/Vers]" + repository.path()), 3);
    ASSERT_EQ(ui.warnings.size(), 1u);
    EXPECT_EQ(ui.warnings[0].rfind("[Msg/AgentCopyFailed]", 0), 0u) << ui.warnings[0];
    // No census is started when the agent could not be copied.
    EXPECT_FALSE(exists(repository / "FAKEAGENT.inv"));
}

TEST_F(RepositoryPreparationTest, FolderThatCannotBeCreatedStopsTheRun) {
    // A regular file where the NetDB folder belongs keeps that folder from being made.
    writeFile(repository / "NetDB", "a file where the folder should be");
    EXPECT_FALSE(prepare());
    EXPECT_EQ(ui.warnings, std::vector<std::string>{repository.path() + "NetDB [Msg/ProblemCreation]"});
    // NetFile is made before NetDB, and Client, which comes later, is never made once a folder
    // fails.
    EXPECT_TRUE(directoryExists(repository / "NetFile"));
    EXPECT_FALSE(exists(repository / "Client"));
    EXPECT_FALSE(ui.progressVisible);
}

// A link planted at one of the repository's folder names (in any letter case), whether it leads to
// a folder outside or nowhere, stops the run before its first step: the warning and the failure
// name it, the outside folder keeps all it held (control and lock files, which the run deletes in
// its own folders, included), nothing is made at a dangling link's target and the repository
// gets nothing.
struct LinkedFolderCase {
    const char* name;
    // The folder names include a lower-case netdb, to show that folder names are matched whatever
    // their letter case.
    const char* folderName;  // the link's name in the repository
    bool dangling;
};
// Lets gtest print a case by its name.
void PrintTo(const LinkedFolderCase& c, std::ostream* out) { *out << c.name; }

class LinkedRepositoryFolder : public RepositoryPreparationTest,
                               public testing::WithParamInterface<LinkedFolderCase> {};

TEST_P(LinkedRepositoryFolder, StopsTheRunBeforeAnyChange) {
    const LinkedFolderCase& c = GetParam();
    const TempFolder outside;
    // Control, lock and table files of the kinds the run deletes or writes in its own folders.
    for (const char* file : {"PDOXUSRS.NET", "PARADOX.LCK", "PDOXUSRS.LCK", "Groupes.db"})
        writeFile(outside / file, "outside file");
    // A dangling case points at a name that does not exist in the outside folder.
    std::filesystem::create_directory_symlink(c.dangling ? outside / "absent" : outside.path(),
                                              repository / c.folderName);
    const std::map<std::string, std::string> before = folderSnapshot(outside.path());

    EXPECT_FALSE(prepare());
    // The warning is the link's full path followed directly by the key.
    const std::string warning = repository / c.folderName + "[Msg/FolderIsLink]";
    EXPECT_EQ(ui.warnings, std::vector<std::string>{warning});
    EXPECT_NE(failure.find(warning), std::string::npos) << failure;
    EXPECT_EQ(folderSnapshot(outside.path()), before);
    // The repository holds nothing but the planted link afterwards.
    EXPECT_EQ(folderSnapshot(repository.path()).size(), 1u) << "only the planted link";
    EXPECT_FALSE(ui.progressVisible);
}

INSTANTIATE_TEST_SUITE_P(
    PlantedLinks, LinkedRepositoryFolder,
    testing::Values(LinkedFolderCase{"NetFileToAFolderOutside", "NetFile", false},
                    LinkedFolderCase{"NetDbToAFolderOutside", "NetDB", false},
                    LinkedFolderCase{"ClientToAFolderOutside", "Client", false},
                    LinkedFolderCase{"OtherLetterCaseToAFolderOutside", "netdb", false},
                    LinkedFolderCase{"NetFileDangling", "NetFile", true},
                    LinkedFolderCase{"NetDbDangling", "NetDB", true},
                    LinkedFolderCase{"ClientDangling", "Client", true}),
    [](const testing::TestParamInfo<LinkedFolderCase>& info) { return info.param.name; });

// A link at a table's name that leads nowhere holds no table: the template takes its place and
// nothing is made where the link pointed.
TEST_F(RepositoryPreparationTest, ADanglingLinkAtATableNameGivesWayToTheTemplate) {
    const TempFolder outside;
    std::filesystem::create_directories(repository / "NetDB");
    // Every template name gets a link to an absent file outside.
    for (const std::string& name : installation.templateNames())
        std::filesystem::create_symlink(outside / ("absent-" + name), netDb(name));
    ASSERT_TRUE(prepare()) << failure;
    for (const std::string& name : installation.templateNames()) {
        // Each link has been replaced by a regular file with the template's contents.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(netDb(name)))) << name;
        EXPECT_EQ(readFile(netDb(name)), readFile(installation.W() + "Tables/" + name)) << name;
    }
    // The outside folder stays empty: nothing was written through the links.
    EXPECT_TRUE(folderSnapshot(outside.path()).empty());
}

// Links elsewhere are the administrator's own: a repository reached through a link is prepared.
TEST_F(RepositoryPreparationTest, ARepositoryReachedThroughALinkIsPrepared) {
    const TempFolder links;
    // Only the repository path itself is a link, and its inner folders are real.
    std::filesystem::create_directory_symlink(repository.path(), links / "repository");
    repositoryAs = links / "repository";
    ASSERT_TRUE(prepare()) << failure;
    EXPECT_TRUE(ui.warnings.empty());
    EXPECT_EQ(readFile(repository / "Version.ini"), "[Info]\r\nVersionMineure=2700\r\n");
    for (const std::string& name : installation.templateNames()) EXPECT_TRUE(exists(netDb(name))) << name;
}

TEST_F(RepositoryPreparationTest, MissingVersionFileIsAFailure) {
    ::unlink((installation.W() + "Version.ini").c_str());
    EXPECT_FALSE(prepare());
    EXPECT_FALSE(exists(repository / "Version.ini"));
}

// A template table or the client installer that cannot be put in place (here a folder holds its
// name) ends the run with false, and the failure names the file.
TEST_F(RepositoryPreparationTest, AFileThatCannotBePutInPlaceEndsTheRunNamingIt) {
    const struct {
        std::string blocker;
        std::string name;
    } cases[] = {{"NetDB/Groupes.db", "Groupes.db"}, {"Client/Client_Setup.exe", "Client_Setup.exe"}};
    for (const auto& c : cases) {
        // Clears the repository between cases, so the first case leaves nothing behind for the
        // second.
        for (const auto& entry : std::filesystem::directory_iterator(repository.path()))
            std::filesystem::remove_all(entry.path());
        std::filesystem::create_directories(repository / c.blocker);
        EXPECT_FALSE(prepare()) << c.blocker;
        // The failure text must name the file that could not be put in place.
        EXPECT_NE(failure.find(c.name), std::string::npos) << c.blocker << ": " << failure;
        EXPECT_FALSE(ui.progressVisible);
    }
}

} // namespace
} // namespace varnolt::wizard::test

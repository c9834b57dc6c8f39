// Import of the previous version's comments and group tree, and the root group of a repository that
// imports nothing.
#include "RepositoryFixture.h"

#include "shared/Errors.h"
#include "wizard/tables/ImportPreviousVersion.h"

#include <gtest/gtest.h>

namespace varnolt::wizard {
namespace {

using tables::testing::writeFile;
using testing::RepositoryFixture;
using testing::Rows;

class Import : public ::testing::Test {
protected:
    void stationsIni(const std::string& content) { writeFile(fixture_.import + "Stations.ini", content); }
    void stationsTvs(const std::string& content) { writeFile(fixture_.import + "Stations.tvs", content); }
    void postes(const Rows& rows) {
        const std::string path = tables::testing::createSchemaTable(fixture_.importTables, "postes");
        RepositoryFixture::addRows(path, {"Nom", "commentaire"}, rows);
    }
    CommentImportResult importComments() {
        TdmInventaire dm(fixture_.paths());
        if (std::filesystem::exists(fixture_.importTables + "postes.db")) dm.tabPoste.Open();
        return ImportComments(dm, fixture_.import);
    }
    void importTree() {
        TdmInventaire dm(fixture_.paths());
        ImportTree(dm, fixture_.import);
    }

    RepositoryFixture fixture_;
};

// --- root group ------------------------------------------------------------------------------

TEST_F(Import, WithoutImportAnEmptyGroupTableGetsTheRootDomainOnce) {
    ImportPreviousVersionData(fixture_.paths(), false, nullptr);
    ImportPreviousVersionData(fixture_.paths(), false, nullptr);
    EXPECT_EQ(fixture_.groups(), (Rows{{"DOMAIN", "1", "0", "0"}}));
}

// --- comments --------------------------------------------------------------------------------

TEST_F(Import, StationsIniLinesGiveKeyAndCommentAndExistingCommentsStay) {
    RepositoryFixture::addRows(fixture_.netDb + "P_comm.db", {"GUID", "commentaire"}, {{"guid-3", "kept"}});
    stationsIni("guid-1    abcFirst comment\r\n"
                "guid-1    abcSecond comment\r\n"  // same key: skipped
                "guid-2    abc\r\n"                // empty comment: nothing stored
                "GUID-1    abcUpper case\r\n"      // differs in letter case only: a new key
                "guid-3    abcReplaced?\r\n"       // already has a comment
                "guid-4     x Caf\xE9 cr\xE8me\n"  // the three skipped characters may be anything
                "[Stations]\r\n"                  // no four blanks: no key, nothing stored
                "1234567Keyless\r\n"              // the same
                "    abcStarts with blanks\r\n");  // the four blanks first: no key either
    const CommentImportResult result = importComments();
    EXPECT_TRUE(result.completed) << result.errorMessage;
    EXPECT_EQ(result.imported, 3);
    EXPECT_EQ(fixture_.comments(), (Rows{{"guid-3", "kept"},
                                         {"guid-1", "First comment"},
                                         {"GUID-1", "Upper case"},
                                         {"guid-4", "Caf\xE9 cr\xE8me"}}));
}

TEST_F(Import, WithoutStationsIniTheCommentsComeFromPostes) {
    postes({{"PC1", "c1"}, {"PC2", ""}, {"PC3", "NULL"}, {"pc1", "c1 lower"}, {"PC1", "again"}});
    const CommentImportResult result = importComments();
    EXPECT_TRUE(result.completed) << result.errorMessage;
    EXPECT_EQ(fixture_.comments(), (Rows{{"PC1", "c1"}, {"pc1", "c1 lower"}}));
}

TEST_F(Import, ACommentErrorIsReturnedAndTheTreeImportStillRuns) {
    postes({{"PC1", "c1"}});
    std::filesystem::remove(fixture_.netDb + "P_comm.db");
    stationsTvs("Parc\r\n1\r\n0\r\n");
    std::vector<CommentImportResult> reported;
    ImportPreviousVersionData(fixture_.paths(), true,
                              [&](const CommentImportResult& result) { reported.push_back(result); });
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_FALSE(reported[0].completed);
    EXPECT_EQ(reported[0].errorClass, "EDatabaseError");
    EXPECT_NE(reported[0].errorMessage.find("P_comm.db"), std::string::npos) << reported[0].errorMessage;
    EXPECT_EQ(fixture_.groups(), (Rows{{"PARC", "1", "0", "0"}}));
}

TEST_F(Import, AMissingPostesTableStopsTheImportBeforeAnything) {
    stationsIni("guid-1    abcComment\r\n");
    stationsTvs("Parc\r\n1\r\n0\r\n");
    EXPECT_THROW(ImportPreviousVersionData(fixture_.paths(), true, nullptr), EDatabaseError);
    EXPECT_TRUE(fixture_.comments().empty());
    EXPECT_TRUE(fixture_.groups().empty());
}

// --- the tree --------------------------------------------------------------------------------

TEST_F(Import, TheTreeGivesGroupsUnderTheirParentsAndWorkstationsInTheirGroups) {
    stationsTvs("Parc\r\n1\r\n0\r\n"
                "Bureau A\r\n3\r\n1\r\n"
                "guid-1    poste\r\n2\r\n2\r\n"
                "Bureau B\r\n3\r\n1\r\n"
                "guid-2\r\n2\r\n2\r\n");
    importTree();
    EXPECT_EQ(fixture_.groups(), (Rows{{"PARC", "1", "0", "0"}, {"BUREAU A", "2", "1", "1"}, {"BUREAU B", "3", "1", "1"}}));
    EXPECT_EQ(fixture_.memberships(), (Rows{{"GUID-1", "2"}, {"GUID-2", "3"}}));
}

// Nodes whose parent level holds no group read nothing outside the path table: a group gets
// "Parent" 0, a workstation no membership.
TEST_F(Import, NodesWithoutAParentLevelGetNoParent) {
    stationsTvs("Parc\r\n1\r\n0\r\n"
                "Deep\r\n3\r\n3\r\n"          // two levels below anything recorded
                "pc-deep\r\n2\r\n9\r\n"       // far below
                "Second root\r\n3\r\n0\r\n"   // level 0 after the root: every deeper level is forgotten
                "pc-top\r\n2\r\n0\r\n"
                "Negative\r\n3\r\n-1\r\n"
                "Bureau\r\n3\r\n1\r\n"
                "Sous\r\n3\r\n2\r\n"
                "pc-sous\r\n2\r\n3\r\n"
                "pc-lost\r\n2\r\n4\r\n");      // level 3 holds no group any more
    importTree();
    EXPECT_EQ(fixture_.groups(), (Rows{{"PARC", "1", "0", "0"},
                                       {"DEEP", "2", "0", "3"},
                                       {"SECOND ROOT", "3", "0", "0"},
                                       {"NEGATIVE", "4", "0", "-1"},
                                       {"BUREAU", "5", "3", "1"},
                                       {"SOUS", "6", "5", "2"}}));
    EXPECT_EQ(fixture_.memberships(), (Rows{{"PC-SOUS", "6"}}));
}

// Children go under the group placed last at the level above, not under the first group of
// that name: each "Compta" keeps its own workstation.
TEST_F(Import, SameNamedGroupsInOtherBranchesKeepTheirOwnChildren) {
    stationsTvs("Parc\r\n1\r\n0\r\n"
                "Nord\r\n3\r\n1\r\n" "Compta\r\n3\r\n2\r\n" "pc-1\r\n2\r\n3\r\n"
                "Sud\r\n3\r\n1\r\n" "compta\r\n3\r\n2\r\n" "pc-2\r\n2\r\n3\r\n" "Paie\r\n3\r\n3\r\n");
    importTree();
    EXPECT_EQ(fixture_.groups(), (Rows{{"PARC", "1", "0", "0"},
                                       {"NORD", "2", "1", "1"},
                                       {"COMPTA", "3", "2", "2"},
                                       {"SUD", "4", "1", "1"},
                                       {"COMPTA", "5", "4", "2"},
                                       {"PAIE", "6", "5", "3"}}));
    EXPECT_EQ(fixture_.memberships(), (Rows{{"PC-1", "3"}, {"PC-2", "5"}}));
}

// Importing the same data again reuses every group (same name, parent and level) and adds no
// membership twice; a group the repository had already counts too.
TEST_F(Import, ASecondImportOfTheSameTreeAddsNothing) {
    RepositoryFixture::addRows(fixture_.netDb + "Groupes.db", {"Nom", "NoGroupe", "Parent", "Level"},
                               {{"Parc", "1", "0", "0"}});
    fixture_.setGroupCounter(1);
    stationsTvs("Parc\r\n1\r\n0\r\n" "Bureau\r\n3\r\n1\r\n" "guid-1\r\n2\r\n2\r\n" "guid-1\r\n2\r\n2\r\n"
                "Autre\r\n3\r\n1\r\n" "Bureau\r\n3\r\n2\r\n");
    importTree();
    const Rows groups{{"Parc", "1", "0", "0"}, {"BUREAU", "2", "1", "1"}, {"AUTRE", "3", "1", "1"}, {"BUREAU", "4", "3", "2"}};
    EXPECT_EQ(fixture_.groups(), groups);
    EXPECT_EQ(fixture_.memberships(), (Rows{{"GUID-1", "2"}}));
    importTree();
    EXPECT_EQ(fixture_.groups(), groups);
    EXPECT_EQ(fixture_.memberships(), (Rows{{"GUID-1", "2"}}));
    EXPECT_EQ(fixture_.groupCounter(), "4");
}

// The groups and memberships the tables hold are found whatever the letter case of a group's name
// (Windows-1252 rules), a parent or level left empty reads as 0, and a membership counts only for
// its own group.
TEST_F(Import, TheTablesRowsAreFoundAsTheImportComparesThem) {
    RepositoryFixture::addRows(fixture_.netDb + "Groupes.db", {"Nom", "NoGroupe", "Parent", "Level"},
                               {{"Parc", "1", "NULL", "NULL"}, {"Comptabilit\xE9", "2", "1", "1"}, {"Paie", "3", "1", "2"}});
    RepositoryFixture::addRows(fixture_.netDb + "guidgrp.db", {"GUID", "NoGroupe"}, {{"GUID-1", "3"}});
    fixture_.setGroupCounter(3);
    stationsTvs("Parc\r\n1\r\n0\r\n" "COMPTABILIT\xC9\r\n3\r\n1\r\n" "guid-1\r\n2\r\n2\r\n"
                "Paie\r\n3\r\n2\r\n" "guid-1\r\n2\r\n3\r\n" "guid-2\r\n2\r\n3\r\n");
    importTree();
    EXPECT_EQ(fixture_.groups(), (Rows{{"Parc", "1", "", ""},
                                       {"Comptabilit\xE9", "2", "1", "1"},
                                       {"Paie", "3", "1", "2"},
                                       {"PAIE", "4", "2", "2"}})); // same name, other parent: a group of its own
    EXPECT_EQ(fixture_.memberships(), (Rows{{"GUID-1", "3"}, {"GUID-1", "2"}, {"GUID-1", "4"}, {"GUID-2", "4"}}));
}

TEST_F(Import, AMalformedTreeFileEndsTheImportWithAClearErrorAndKeepsWhatWasPosted) {
    struct Case {
        std::string content; // empty: no file at all
        std::string errorClass;
        std::string messagePart;
        Rows groupsLeft;
    };
    const std::vector<Case> cases = {
        {"Parc\r\n1\r\n0\r\nBureau\r\n3\r\n", "EInOutError", "middle of record 2", {{"PARC", "1", "0", "0"}}},
        {"Parc\r\n1\r\n0\r\nBureau\r\n", "EInOutError", "middle of record 2", {{"PARC", "1", "0", "0"}}},
        {"Parc\r\n1\r\n0\r\n\r\n", "EInOutError", "middle of record 2", {{"PARC", "1", "0", "0"}}},
        {"Parc\r\n1\r\n0\r\nBureau\r\ngroupe\r\n1\r\n", "EConvertError", "'groupe'", {{"PARC", "1", "0", "0"}}},
        {"Parc\r\n1\r\nzero\r\n", "EConvertError", "line 3", {}},
        {"", "EFOpenError", "Stations.tvs", {}},
    };
    for (const Case& c : cases) {
        RepositoryFixture fixture;
        if (!c.content.empty()) writeFile(fixture.import + "Stations.tvs", c.content);
        try {
            TdmInventaire dm(fixture.paths());
            ImportTree(dm, fixture.import);
            ADD_FAILURE() << c.content << " imported";
        } catch (const Exception& error) {
            EXPECT_EQ(error.className(), c.errorClass) << c.content;
            EXPECT_NE(std::string(error.what()).find(c.messagePart), std::string::npos) << error.what();
        }
        EXPECT_EQ(fixture.groups(), c.groupsLeft) << c.content;
    }
}

} // namespace
} // namespace varnolt::wizard

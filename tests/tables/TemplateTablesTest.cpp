// The template tables that the build writes into dist/Tables: every table the repository needs,
// the fields in the positions the system relies on, the counter rows, one file per name.
#include "TableTestSupport.h"

#include "shared/Cp1252.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace varnolt::tables {
namespace {

// Joins the template folder given by the build and a file name with '/', so each test opens the
// same files the build writes.
std::string templatePath(const std::string& name) { return std::string(VARNOLT_TEMPLATE_DIR) + "/" + name; }

// Each name goes into a set after ansiUpperCase, so a false insert means two files differ only in
// letter case. The expected names are then found by exact comparison on the raw names, so a table
// stored under another case fails too. VTV.DB is looked up among the upper-cased names, so it must
// be absent in every case.
TEST(TemplateTables, EveryRepositoryTableIsThereOnceWhateverTheLetterCase) {
    std::set<std::string> upperNames;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(VARNOLT_TEMPLATE_DIR)) {
        names.push_back(entry.path().filename().string());
        EXPECT_TRUE(upperNames.insert(ansiUpperCase(names.back())).second) << names.back();
    }
    for (const char* expected : {"NetKeys.DB", "Groupes.db", "guidgrp.db", "P_comm.db", "L_exclus.db", "M_manu.db",
                                 "P_user.DB", "ModifDB.db", "AuditLic.db", "Equipement.DB"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    EXPECT_EQ(upperNames.count("VTV.DB"), 0u) << "the old tree table is no template";
}

TEST(TemplateTables, FieldsSitWhereTheSystemReadsThem) {
    struct Case {
        std::string file;
        int position;
        std::string field;
    };
    const std::vector<Case> cases = {
        {"NetKeys.DB", 0, "NomIndex"}, {"NetKeys.DB", 1, "Ctr"},     {"Groupes.db", 1, "NoGroupe"},
        {"guidgrp.db", 0, "GUID"},     {"guidgrp.db", 1, "NoGroupe"}, {"P_comm.db", 0, "GUID"},
        {"P_comm.db", 1, "commentaire"},
    };
    for (const Case& c : cases) {
        TTable table;
        table.SetTableName(templatePath(c.file));
        table.Open();
        EXPECT_EQ(table.Fields(c.position).FieldName(), c.field) << c.file;
        table.Close();
    }
    TTable groups;
    groups.SetTableName(templatePath("Groupes.db"));
    groups.Open();
    for (const char* field : {"Nom", "Parent", "Level"}) EXPECT_NE(groups.FindField(field), nullptr) << field;
    EXPECT_TRUE(groups.IsEmpty());
}

// The whole table is compared, so the count, the order and each value of the six counter rows are
// fixed. NoGroupe holds 0 where every other counter holds -1, and the test name ties that 0 to
// group numbers starting at one.
TEST(TemplateTables, NetKeysHoldsTheCountersWithGroupNumbersStartingAtOne) {
    const auto rows = testing::tableRows(templatePath("NetKeys.DB"), {"NomIndex", "Ctr"});
    EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{{"NoGroupe", "0"},
                                                           {"NoAudit", "-1"},
                                                           {"NoEmplacement", "-1"},
                                                           {"NoEquip", "-1"},
                                                           {"NoTypeEquip", "-1"},
                                                           {"NoTypeEquipChamps", "-1"}}));
}

} // namespace
} // namespace varnolt::tables

#pragma once
// A repository with its NetDB folder holding the template tables, the previous version's folder
// with its Tables sub-folder, and the wizard's folder, all in a temporary folder.
#include "TableTestSupport.h"

#include "wizard/tables/uDMInventaire.h"

#include <string>
#include <vector>

namespace varnolt::wizard::testing {

using Rows = std::vector<std::vector<std::string>>;

class RepositoryFixture {
public:
    RepositoryFixture() {
        for (const auto& definition : tables::testing::schema())
            if (definition.isTemplate) tables::createTableFile(netDb + tables::tableFileName(definition), definition);
    }

    DataModulePaths paths() const { return {repository, import, wizard}; }

    void setGroupCounter(std::int64_t value) {
        tables::testing::RawFile(netDb + "NetKeys.DB")
            .exec("UPDATE NetKeys SET Ctr = " + std::to_string(value) + " WHERE NomIndex = 'NoGroupe'");
    }
    std::string groupCounter() {
        return tables::testing::RawFile(netDb + "NetKeys.DB")
            .column("SELECT Ctr FROM NetKeys WHERE NomIndex = 'NoGroupe'")
            .at(0);
    }
    Rows groups() { return tables::testing::tableRows(netDb + "Groupes.db", {"Nom", "NoGroupe", "Parent", "Level"}); }
    Rows memberships() { return tables::testing::tableRows(netDb + "guidgrp.db", {"GUID", "NoGroupe"}); }
    Rows comments() { return tables::testing::tableRows(netDb + "P_comm.db", {"GUID", "commentaire"}); }

    // Appends rows to a table file of the repository (or any path), field by field.
    static void addRows(const std::string& path, const std::vector<std::string>& fields, const Rows& rows) {
        tables::TTable table;
        table.SetTableName(path);
        table.Open();
        for (const auto& row : rows) {
            table.Append();
            for (std::size_t i = 0; i < fields.size(); ++i)
                if (row[i] != "NULL") table.FieldByName(fields[i]).SetAsString(row[i]);
            table.Post();
        }
        table.Close();
    }

    tables::testing::TempFolder root;
    std::string repository = root.folder("Rep");
    std::string netDb = root.folder("Rep/NetDB");
    std::string netFile = root.folder("Rep/NetFile");
    std::string import = root.folder("Old");
    std::string importTables = root.folder("Old/Tables");
    std::string wizard = root.folder("Wiz");
};

} // namespace varnolt::wizard::testing

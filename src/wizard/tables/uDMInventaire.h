#pragma once
// The data module that binds the wizard to the repository's tables: the session set-up (the
// previous version's stale lock files cleaned), the two databases ("VLNET", the repository's shared
// NetDB folder; "VL", the previous version's local tables, exclusive) and the table components. A
// data module lives for one operation: created, used, freed.
#include "tables/TDatabase.h"
#include "tables/TTable.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace varnolt::tables {
class TableBatch;
}

namespace varnolt::wizard {

// The folders a data module works with, as the wizard's edits and its own location give them
// (host paths; a trailing delimiter is added where missing).
struct DataModulePaths {
    std::string repository; // R: the text of eEmplacement
    std::string import;     // Q: the text of eDirImport (the previous version's installation folder)
    std::string wizard;     // W: the wizard's own folder
};

// Called for every stale lock or control file that the session clean-up could not delete.
using CleanupProblemEvent = std::function<void(const std::string& path, const std::string& reason)>;

class TdmInventaire {
public:
    // Runs DataModuleCreate.
    explicit TdmInventaire(DataModulePaths paths, CleanupProblemEvent onCleanupProblem = {});
    ~TdmInventaire();
    TdmInventaire(const TdmInventaire&) = delete;
    TdmInventaire& operator=(const TdmInventaire&) = delete;

    tables::TDatabase DB_Network{"DB_Network"};
    tables::TDatabase DB_Inventaire{"DB_Inventaire"};

    tables::TTable tabPoste{"tabPoste"};
    tables::TTable tabCommentaire{"tabCommentaire"};
    tables::TTable tabTreeview{"tabTreeview"};
    tables::TTable tabGroupe{"tabGroupe"};
    tables::TTable tabGUIDgrp{"tabGUIDgrp"};
    tables::TTable tabNetKeys{"tabNetKeys"};
    tables::TTable tabLogiciels_Exclus{"tabLogiciels_Exclus"};
    tables::TTable tabMMM{"tabMMM"};
    tables::TTable tabUSER{"tabUSER"};
    tables::TTable tabModifDB{"tabModifDB"};

    // False when R did not exist at creation: nothing is configured and no table can be opened.
    bool Configured() const { return configured_; }
    const DataModulePaths& Paths() const { return paths_; }
    // Stale lock files of the previous version that the clean-up could not delete.
    const std::vector<std::string>& UndeletedFiles() const { return undeletedFiles_; }

    void DataModuleCreate();
    void pSetSession();

    // Group numbering: a new group row takes the counter "NoGroupe" of NetKeys.DB + 1; the counter
    // is read at the insertion and written back at the posting inside one transaction, so that two
    // writers never hand out the same number. They need tabNetKeys open.
    void tabGroupeAfterInsert(tables::TTable& table);
    void tabGroupeBeforePost(tables::TTable& table);
    void tabGroupeAfterCancel(tables::TTable& table);

    // Inserts and posts a group row (numbered by the events above); tabGroupe and tabNetKeys open.
    void insertGroup(const std::string& name, std::int64_t parent, std::int64_t level);
    // The "NoGroupe" of the first group whose "Nom" equals `name` ignoring case (tabGroupe open).
    std::optional<std::int64_t> findGroupNumber(const std::string& name);

    // Adds the counter rows of NetKeys.DB that are missing (any letter case counts as present),
    // each with "Ctr" -1.
    void addKeyCounters(const std::vector<std::string>& names);
    // Adds the counter row "NoGroupe" when NetKeys.DB lacks it (any letter case counts as
    // present), its "Ctr" the highest group number of Groupes.db, 0 when there is none.
    void addGroupCounter();
    // Where the group tables and the group counter stood before a conversion: what a conversion
    // cut off part-way is undone back to.
    struct ConversionStart {
        tables::TBookmark lastGroup = 0;       // the last row of Groupes.db (0: none)
        tables::TBookmark lastMembership = 0;  // the last row of guidgrp.db (0: none)
        std::optional<std::int64_t> counter;   // "Ctr" of "NoGroupe", when the row is there
    };
    ConversionStart conversionStart();
    // Deletes the rows added after `start` and sets the counter back; running it again is harmless.
    void undoConversion(const ConversionStart& start);
    // Called after every tree row the conversion has walked (the row's number from 1).
    using TreeRowEvent = std::function<void(int row)>;
    // Turns the old tree table "vtv.db" into groups and memberships; returns the number of tree rows
    // that gave nothing (a first row that is no root, a workstation whose group is not found, a row
    // of an unknown kind).
    int convertTreeTable(const TreeRowEvent& afterRow = {});

private:
    struct TreePlace {
        std::int64_t level = 0;
        std::int64_t parent = 0;
    };
    void bindTables();
    std::int64_t highestGroupNumber();
    void cleanStaleFiles(const std::string& folder, const std::string& extension);
    int convertTreeRows(tables::TableBatch& batch, const TreeRowEvent& afterRow);
    bool convertTreeRow(tables::TableBatch& batch);
    static tables::TBookmark lastRow(tables::TTable& table);
    static void deleteRowsAfter(tables::TTable& table, tables::TBookmark last);
    TreePlace climbToRoot(tables::TBookmark start);

    DataModulePaths paths_;
    CleanupProblemEvent onCleanupProblem_;
    std::vector<std::string> undeletedFiles_;
    bool configured_ = false;
    bool numberingOwnsTransaction_ = false;
};

// The operations of the preparation run, each with a data module of its own.
void AddKeyCounter(const DataModulePaths& paths, const std::vector<std::string>& names);
void AddGroupCounter(const DataModulePaths& paths);
int ConvertTreeTable(const DataModulePaths& paths, const TdmInventaire::TreeRowEvent& afterRow = {});

} // namespace varnolt::wizard

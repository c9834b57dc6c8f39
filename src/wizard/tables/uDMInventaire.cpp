#include "wizard/tables/uDMInventaire.h"

#include "shared/Cp1252.h"
#include "shared/FileNames.h"
#include "shared/Paths.h"
#include "tables/TableBatch.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

namespace varnolt::wizard {

using tables::loCaseInsensitive;
using tables::TDataSetState;
using tables::TTable;

namespace {

namespace fs = std::filesystem;

std::string folderPath(const std::string& path) {
    return path.empty() ? std::string() : includeTrailingPathDelimiter(path);
}

bool isDirectory(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_directory(findFileIgnoringCase(path), error);
}

bool hasExtension(const std::string& fileName, const std::string& extension) {
    return fileName.size() > extension.size() &&
           sameText(std::string_view(fileName).substr(fileName.size() - extension.size()), extension);
}

} // namespace

TdmInventaire::TdmInventaire(DataModulePaths paths, CleanupProblemEvent onCleanupProblem)
    : paths_{folderPath(paths.repository), folderPath(paths.import), folderPath(paths.wizard)},
      onCleanupProblem_(std::move(onCleanupProblem)) {
    // The components as they are designed: each table named and bound to its database.
    tabPoste.SetTableName("postes");
    tabCommentaire.SetTableName("P_comm.db");
    tabTreeview.SetTableName("vtv.db");
    tabGroupe.SetTableName("Groupes.db");
    tabGUIDgrp.SetTableName("guidgrp.db");
    tabNetKeys.SetTableName("NetKeys.DB");
    tabLogiciels_Exclus.SetTableName("L_exclus.db");
    tabMMM.SetTableName("M_manu.db");
    tabUSER.SetTableName("P_user.DB");
    tabModifDB.SetTableName("ModifDB");
    bindTables();
    tabGroupe.AfterInsert = [this](TTable& table) { tabGroupeAfterInsert(table); };
    tabGroupe.BeforePost = [this](TTable& table) { tabGroupeBeforePost(table); };
    tabGroupe.AfterCancel = [this](TTable& table) { tabGroupeAfterCancel(table); };
    DataModuleCreate();
}

TdmInventaire::~TdmInventaire() {
    // The group table first: a pending group insert gives its counter transaction back.
    for (TTable* table : {&tabGroupe, &tabGUIDgrp, &tabCommentaire, &tabTreeview, &tabNetKeys, &tabPoste,
                          &tabLogiciels_Exclus, &tabMMM, &tabUSER, &tabModifDB}) {
        try {
            table->Close();
        } catch (...) {
            // Freeing the data module cannot report; the table's own destructor finishes the job.
        }
    }
}

void TdmInventaire::bindTables() {
    tabPoste.SetDatabase(&DB_Inventaire);
    for (TTable* table : {&tabCommentaire, &tabLogiciels_Exclus, &tabUSER, &tabMMM, &tabTreeview, &tabModifDB,
                          &tabGroupe, &tabGUIDgrp, &tabNetKeys})
        table->SetDatabase(&DB_Network);
}

void TdmInventaire::DataModuleCreate() {
    if (!isDirectory(paths_.repository)) return;
    pSetSession();
    DB_Inventaire.Close();
    DB_Inventaire.Exclusive = true;
    DB_Inventaire.DatabaseName = "VL";
    DB_Inventaire.SetDirectory(paths_.import.empty() ? std::string() : paths_.import + "Tables");
    bindTables();
    configured_ = true;
}

void TdmInventaire::pSetSession() {
    // Stale lock and control files of the previous version's local engine.
    if (!paths_.import.empty()) {
        cleanStaleFiles(paths_.import, ".lck");
        cleanStaleFiles(paths_.import + "Tables", ".lck");
        cleanStaleFiles(paths_.import, ".NET");
    }
    DB_Network.Close();
    DB_Network.DatabaseName = "VLNET";
    DB_Network.SetDirectory(paths_.repository + "NetDB");
}

// One pass over the folder: every matching file is deleted once; a file that cannot be deleted
// (a program of the previous version may hold it) is reported and left, so the clean-up always ends.
void TdmInventaire::cleanStaleFiles(const std::string& folder, const std::string& extension) {
    const std::string resolved = findFileIgnoringCase(folder);
    std::error_code error;
    if (!fs::is_directory(resolved, error)) return;
    std::vector<fs::path> stale;
    for (const auto& entry : fs::directory_iterator(resolved, error))
        if (entry.is_regular_file(error) && hasExtension(entry.path().filename().string(), extension))
            stale.push_back(entry.path());
    for (const fs::path& file : stale) {
        std::error_code removal;
        fs::remove(file, removal);
        if (!removal && !fs::exists(file, removal)) continue;
        const std::string reason = removal ? removal.message() : "the file is still there";
        undeletedFiles_.push_back(file.string());
        if (onCleanupProblem_) onCleanupProblem_(file.string(), reason);
    }
}

// --- group numbering -------------------------------------------------------------------------

void TdmInventaire::tabGroupeAfterInsert(TTable& table) {
    numberingOwnsTransaction_ = false;
    if (!tabNetKeys.InTransaction()) {
        // The write lock is taken now, before the counter is read: a second writer waits here
        // until this row is posted or cancelled, and then reads the counter this row wrote.
        tabNetKeys.StartTransaction();
        numberingOwnsTransaction_ = true;
    }
    try {
        if (tabNetKeys.FindKey({"NoGroupe"}))
            table.Fields(1).SetAsInteger(tabNetKeys.FieldByName("Ctr").AsLargeInt() + 1);
    } catch (...) {
        tabGroupeAfterCancel(table);
        throw;
    }
}

void TdmInventaire::tabGroupeBeforePost(TTable& table) {
    if (table.State() != TDataSetState::dsInsert) return;
    try {
        if (tabNetKeys.FindKey({"NoGroupe"})) {
            tabNetKeys.Edit();
            tabNetKeys.Fields(1).SetAsInteger(table.Fields(1).AsLargeInt());
            tabNetKeys.Post();
        }
        if (numberingOwnsTransaction_) {
            numberingOwnsTransaction_ = false;
            tabNetKeys.Commit();
        }
    } catch (...) {
        tabGroupeAfterCancel(table);
        throw;
    }
}

void TdmInventaire::tabGroupeAfterCancel(TTable&) {
    if (!numberingOwnsTransaction_) return;
    numberingOwnsTransaction_ = false;
    if (tabNetKeys.Active()) tabNetKeys.Rollback();
}

void TdmInventaire::insertGroup(const std::string& name, std::int64_t parent, std::int64_t level) {
    tabGroupe.Insert();
    try {
        tabGroupe.FieldByName("Nom").SetAsString(name);
        tabGroupe.FieldByName("Parent").SetAsInteger(parent);
        tabGroupe.FieldByName("Level").SetAsInteger(level);
        tabGroupe.Post();
    } catch (...) {
        if (tabGroupe.State() == TDataSetState::dsInsert) tabGroupe.Cancel();
        throw;
    }
}

std::optional<std::int64_t> TdmInventaire::findGroupNumber(const std::string& name) {
    if (!tabGroupe.Locate("Nom", name, loCaseInsensitive)) return std::nullopt;
    return tabGroupe.FieldByName("NoGroupe").AsLargeInt();
}

// --- upkeep of older repositories ------------------------------------------------------------

void TdmInventaire::addKeyCounters(const std::vector<std::string>& names) {
    tabNetKeys.Open();
    for (const std::string& name : names) {
        if (tabNetKeys.Locate("NomIndex", name, loCaseInsensitive)) continue;
        tabNetKeys.Insert();
        tabNetKeys.FieldByName("NomIndex").SetAsString(name);
        tabNetKeys.FieldByName("Ctr").SetAsInteger(-1);
        tabNetKeys.Post();
    }
    tabNetKeys.Close();
}

void TdmInventaire::addGroupCounter() {
    tabNetKeys.Open();
    if (!tabNetKeys.Locate("NomIndex", "NoGroupe", loCaseInsensitive)) {
        const std::int64_t highest = highestGroupNumber();
        tabNetKeys.Insert();
        tabNetKeys.FieldByName("NomIndex").SetAsString("NoGroupe");
        tabNetKeys.FieldByName("Ctr").SetAsInteger(highest);
        tabNetKeys.Post();
    }
    tabNetKeys.Close();
}

// The highest "NoGroupe" of Groupes.db; 0 when the table is empty or not there yet (the
// template table comes later in the preparation).
std::int64_t TdmInventaire::highestGroupNumber() {
    std::error_code error;
    if (!fs::is_regular_file(tabGroupe.FileName(), error)) return 0;
    std::int64_t highest = 0;
    tabGroupe.Open();
    for (tabGroupe.First(); !tabGroupe.Eof(); tabGroupe.Next())
        highest = std::max(highest, tabGroupe.FieldByName("NoGroupe").AsLargeInt());
    tabGroupe.Close();
    return highest;
}

int TdmInventaire::convertTreeTable(const TreeRowEvent& afterRow) {
    int notConverted = 0;
    tabTreeview.Open();
    if (!tabTreeview.IsEmpty()) {
        tabTreeview.ensureIndex("Nom", true);
        tabGUIDgrp.Open();
        tabGroupe.Open();
        tabNetKeys.Open();
        tabGroupe.ensureIndex("Nom", true);
        tables::TableBatch batch({&tabNetKeys, &tabGroupe, &tabGUIDgrp});
        notConverted = convertTreeRows(batch, afterRow);
        batch.finish();
        tabGUIDgrp.Close();
        tabGroupe.Close();
        tabNetKeys.Close();
    }
    tabTreeview.Close();
    return notConverted;
}

int TdmInventaire::convertTreeRows(tables::TableBatch& batch, const TreeRowEvent& afterRow) {
    int notConverted = 0;
    int row = 1;
    tabTreeview.First();
    // The first row is the root; whatever it is, the walk goes on with the second row.
    if (tabTreeview.FieldByName("ImageIndex").AsInteger() == 1) {
        insertGroup(tabTreeview.FieldByName("Nom").AsString(), 0, 0);
        batch.rowPosted();
    } else {
        ++notConverted;
    }
    if (afterRow) afterRow(row);
    for (tabTreeview.Next(); !tabTreeview.Eof(); tabTreeview.Next()) {
        if (!convertTreeRow(batch)) ++notConverted;
        if (afterRow) afterRow(++row);
    }
    return notConverted;
}

// One row after the root; false when it gave nothing.
bool TdmInventaire::convertTreeRow(tables::TableBatch& batch) {
    const tables::TBookmark row = tabTreeview.GetBookmark();
    switch (tabTreeview.FieldByName("ImageIndex").AsInteger()) {
    case 3: {
        const std::string name = tabTreeview.FieldByName("Nom").AsString();
        const TreePlace place = climbToRoot(row);
        insertGroup(name, place.parent, place.level);
        batch.rowPosted();
        // Back to this very row (not to the first row of that name), so no row is walked twice.
        tabTreeview.GotoBookmark(row);
        return true;
    }
    case 2: {
        const auto group = findGroupNumber(tabTreeview.FieldByName("NomGroupe").AsString());
        if (!group || *group == 0) return false;
        tabGUIDgrp.Insert();
        tabGUIDgrp.FieldByName("GUID").SetAsString(tabTreeview.FieldByName("GUID").AsString());
        tabGUIDgrp.FieldByName("NoGroupe").SetAsInteger(*group);
        tabGUIDgrp.Post();
        batch.rowPosted();
        return true;
    }
    default: return false;
    }
}

TdmInventaire::ConversionStart TdmInventaire::conversionStart() {
    ConversionStart start;
    tabGroupe.Open();
    start.lastGroup = lastRow(tabGroupe);
    tabGroupe.Close();
    tabGUIDgrp.Open();
    start.lastMembership = lastRow(tabGUIDgrp);
    tabGUIDgrp.Close();
    tabNetKeys.Open();
    if (tabNetKeys.FindKey({"NoGroupe"})) start.counter = tabNetKeys.FieldByName("Ctr").AsLargeInt();
    tabNetKeys.Close();
    return start;
}

void TdmInventaire::undoConversion(const ConversionStart& start) {
    tabGUIDgrp.Open();
    deleteRowsAfter(tabGUIDgrp, start.lastMembership);
    tabGUIDgrp.Close();
    tabGroupe.Open();
    deleteRowsAfter(tabGroupe, start.lastGroup);
    tabGroupe.Close();
    if (!start.counter) return;
    tabNetKeys.Open();
    if (tabNetKeys.FindKey({"NoGroupe"})) {
        tabNetKeys.Edit();
        tabNetKeys.FieldByName("Ctr").SetAsInteger(*start.counter);
        tabNetKeys.Post();
    }
    tabNetKeys.Close();
}

tables::TBookmark TdmInventaire::lastRow(TTable& table) {
    tables::TBookmark last = 0;
    for (table.First(); !table.Eof(); table.Next()) last = std::max(last, table.GetBookmark());
    return last;
}

void TdmInventaire::deleteRowsAfter(TTable& table, tables::TBookmark last) {
    tables::TableBatch batch({&table});
    table.First();
    while (!table.Eof()) {
        if (table.GetBookmark() <= last) {
            table.Next();
            continue;
        }
        table.Delete();
        batch.rowPosted();
    }
    batch.finish();
}

// Climbs from the group row at the cursor to the root, following "NomGroupe" names: the level is
// the number of ancestors found, the parent the group number of the first one. The climb ends at
// the root, at a parent name that no row carries, or at a row already climbed through (names that
// repeat can make the chain loop).
TdmInventaire::TreePlace TdmInventaire::climbToRoot(tables::TBookmark start) {
    TreePlace place;
    std::set<tables::TBookmark> climbed{start};
    while (tabTreeview.FieldByName("ImageIndex").AsInteger() > 1) {
        if (!tabTreeview.Locate("Nom", tabTreeview.FieldByName("NomGroupe").AsString(), loCaseInsensitive)) break;
        if (!climbed.insert(tabTreeview.GetBookmark()).second) break;
        ++place.level;
        if (place.level == 1) {
            if (const auto parent = findGroupNumber(tabTreeview.FieldByName("Nom").AsString())) place.parent = *parent;
        }
    }
    return place;
}

// --- operations with a data module of their own ---------------------------------------------

void AddKeyCounter(const DataModulePaths& paths, const std::vector<std::string>& names) {
    TdmInventaire dm(paths);
    dm.addKeyCounters(names);
}

void AddGroupCounter(const DataModulePaths& paths) {
    TdmInventaire dm(paths);
    dm.addGroupCounter();
}

int ConvertTreeTable(const DataModulePaths& paths, const TdmInventaire::TreeRowEvent& afterRow) {
    TdmInventaire dm(paths);
    return dm.convertTreeTable(afterRow);
}

} // namespace varnolt::wizard

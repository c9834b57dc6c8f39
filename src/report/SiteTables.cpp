/*
 * Builds a SiteTables from three tables of a NetDB folder and then answers comment and group
 * lookups for a workstation. Read loads the groups first, because each membership stores a group
 * path resolved at read time. Comments and memberships are keyed by the upper-cased GUID, so
 * lookups ignore letter case. groupPath climbs the Parent links to build a path from the root, and
 * lookup tries the workstation's name before its base name.
 */
#include "report/SiteTables.h"

#include <filesystem>
#include <functional>
#include <set>

#include "shared/Cp1252.h"
#include "tables/TDatabase.h"
#include "tables/TTable.h"

namespace varnolt::report {
namespace {

// Walks every row of a table of the folder, when the table is there.
void forEachRow(const std::string& folder, const std::string& tableName, const std::function<void(tables::TTable&)>& visit) {
    const std::string file = tables::tableFileIn(folder, tableName);
    // A table that is not a regular file is skipped, so its map simply stays empty.
    if (!std::filesystem::is_regular_file(file)) return;
    tables::TTable table;
    table.SetTableName(file);
    table.Open();
    for (table.First(); !table.Eof(); table.Next()) visit(table);
    table.Close();
}

std::string fieldText(tables::TTable& table, const char* name) {
    tables::TField* field = table.FindField(name);
    // A missing column reads as empty text instead of failing the row.
    return field ? field->AsString() : std::string();
}

long long fieldNumber(tables::TTable& table, const char* name) {
    tables::TField* field = table.FindField(name);
    // An absent or null number reads as 0, which the membership filter and groupPath treat as "no
    // group".
    if (!field || field->IsNull()) return 0;
    try {
        return field->AsLargeInt();
    } catch (...) {
        return 0; // a number field holding text ties to no group
    }
}

} // namespace

SiteTables SiteTables::Read(const std::string& netDbFolder) {
    SiteTables tables;
    forEachRow(netDbFolder, "Groupes.db", [&](tables::TTable& t) {
        // A repeated NoGroupe overwrites the earlier row, so the last row wins.
        tables.groups_[fieldNumber(t, "NoGroupe")] = Group{fieldText(t, "Nom"), fieldNumber(t, "Parent")};
    });
    forEachRow(netDbFolder, "P_comm.db", [&](tables::TTable& t) {
        const std::string comment = fieldText(t, "commentaire");
        // Empty comments are not stored, so the lookup can fall back to the base name. emplace
        // keeps the first comment for a GUID and ignores later rows with the same upper-cased
        // GUID.
        if (!comment.empty()) tables.comments_.emplace(ansiUpperCase(fieldText(t, "GUID")), comment);
    });
    forEachRow(netDbFolder, "guidgrp.db", [&](tables::TTable& t) {
        const long long number = fieldNumber(t, "NoGroupe");
        // groups_ is already complete here, so the path can be resolved now. Group 0 and unknown
        // group numbers are dropped.
        if (number != 0 && tables.groups_.count(number))
            tables.memberships_.emplace(ansiUpperCase(fieldText(t, "GUID")), tables.groupPath(number));
    });
    return tables;
}

std::string SiteTables::groupPath(long long number) const {
    std::string path;
    std::set<long long> seen; // a parent loop in the table ends the climb
    for (auto it = groups_.find(number); it != groups_.end() && seen.insert(it->first).second;
         it = groups_.find(it->second.Parent)) {
        // The path is built by prepending each parent: group 5 "Lab" with parent 2 "Site" (whose
        // parent is 0) gives "Lab" and then "Site / Lab".
        path = path.empty() ? it->second.Name : it->second.Name + " / " + path;
        // A parent of 0 or of itself marks a root. A parent missing from groups_ also ends the
        // loop, through find, and the path keeps only the part climbed so far.
        if (it->second.Parent == 0 || it->second.Parent == it->first) break;
    }
    return path;
}

std::string SiteTables::lookup(const std::map<std::string, std::string>& byGuid, const std::string& name,
                               const std::string& baseName) {
    for (const std::string& key : {name, baseName}) {
        const auto it = byGuid.find(ansiUpperCase(key));
        // An empty key never matches, even when a row was stored under an empty GUID. The name is
        // tried before the base name, and the first hit wins.
        if (!key.empty() && it != byGuid.end()) return it->second;
    }
    return std::string();
}

std::string SiteTables::CommentOf(const std::string& name, const std::string& baseName) const {
    return lookup(comments_, name, baseName);
}

std::string SiteTables::GroupOf(const std::string& name, const std::string& baseName) const {
    return lookup(memberships_, name, baseName);
}

} // namespace varnolt::report

#include "wizard/tables/ImportPreviousVersion.h"

#include "wizard/tables/ImportFiles.h"

#include "shared/Cp1252.h"
#include "shared/Errors.h"
#include "shared/FileNames.h"
#include "shared/Paths.h"
#include "shared/TextLineReader.h"
#include "tables/TableBatch.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

namespace varnolt::wizard {

using tables::TTable;

namespace {

std::string previousVersionFile(const std::string& importFolder, const std::string& name) {
    return findFileIgnoringCase(includeTrailingPathDelimiter(importFolder) + name);
}

bool isFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::ifstream openTextFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw EFOpenError("Cannot open file \"" + path + "\". No such file or it cannot be read");
    return file;
}

void addComment(TTable& comments, const std::string& key, const std::string& comment) {
    comments.Insert();
    comments.FieldByName("GUID").SetAsString(key);
    comments.FieldByName("commentaire").SetAsString(comment);
    comments.Post();
}

// Adds the comment unless a row of that GUID (letter case counts) is there already. A line
// without a key (a section header, a line without its four blanks) names no workstation.
bool importComment(TTable& comments, const std::string& key, const std::string& comment) {
    if (key.empty() || comment.empty() || comments.Locate("GUID", key)) return false;
    addComment(comments, key, comment);
    return true;
}

void importCommentsFromFile(TdmInventaire& dm, const std::string& path, CommentImportResult& result) {
    std::ifstream file = openTextFile(path);
    TextLineReader lines(file);
    tables::TableBatch batch({&dm.tabCommentaire});
    for (std::string line; lines.next(line);) {
        const CommentLine parts = splitCommentLine(line);
        if (!importComment(dm.tabCommentaire, parts.key, parts.comment)) continue;
        ++result.imported;
        batch.rowPosted();
    }
    if (lines.failed()) throw EInOutError("Cannot read file \"" + path + "\"");
    batch.finish();
}

void importCommentsFromStations(TdmInventaire& dm, CommentImportResult& result) {
    tables::TableBatch batch({&dm.tabCommentaire});
    for (dm.tabPoste.First(); !dm.tabPoste.Eof(); dm.tabPoste.Next()) {
        if (!importComment(dm.tabCommentaire, dm.tabPoste.FieldByName("Nom").AsString(),
                           dm.tabPoste.FieldByName("commentaire").AsString()))
            continue;
        ++result.imported;
        batch.rowPosted();
    }
    batch.finish();
}

// --- the tree ----------------------------------------------------------------------------------

// The groups and memberships the tables hold, so that a tree imported again adds nothing: a group
// is the same when its name (letter case aside), parent and level are; a membership when its GUID
// and group are. Each is looked up in its table (through the table's index), so that the import
// keeps nothing per row in memory, whatever the size of the tree.
class ExistingTree {
public:
    explicit ExistingTree(TdmInventaire& dm) : dm_(dm) {
        dm_.tabGroupe.ensureIndex("Nom", true);
        dm_.tabGUIDgrp.ensureIndex("GUID", false);
    }

    std::optional<std::int64_t> group(const std::string& name, std::int64_t parent, std::int64_t level) const {
        for (const std::vector<tables::FieldValue>& key : groupKeys(name, parent, level))
            if (dm_.tabGroupe.Locate("Nom;Parent;Level", key, tables::loCaseInsensitive))
                return dm_.tabGroupe.FieldByName("NoGroupe").AsLargeInt();
        return std::nullopt;
    }
    bool hasMembership(const std::string& guid, std::int64_t group) const {
        return dm_.tabGUIDgrp.Locate("GUID;NoGroupe", std::vector<tables::FieldValue>{guid, group});
    }

private:
    // A parent or level of 0 is also found in a row that leaves it empty (read as 0).
    static std::vector<std::vector<tables::FieldValue>> groupKeys(const std::string& name, std::int64_t parent,
                                                                  std::int64_t level) {
        const auto numberOrEmpty = [](std::int64_t number, bool empty) {
            return empty ? tables::FieldValue{} : tables::FieldValue{number};
        };
        std::vector<std::vector<tables::FieldValue>> keys;
        for (const bool emptyParent : {false, true})
            for (const bool emptyLevel : {false, true})
                if ((!emptyParent || parent == 0) && (!emptyLevel || level == 0))
                    keys.push_back({name, numberOrEmpty(parent, emptyParent), numberOrEmpty(level, emptyLevel)});
        return keys;
    }

    TdmInventaire& dm_;
};

// Places the nodes of the tree: each group under the group placed last at the level above it
// (not under the first group of that name), each workstation in it.
class TreeImport {
public:
    TreeImport(TdmInventaire& dm, tables::TableBatch& batch) : dm_(dm), batch_(batch), existing_(dm) {}

    const ImportSummary& added() const { return added_; }

    void add(const TreeRecord& record, bool isRoot) {
        const std::string name = ansiUpperCase(cutAtFourBlanks(record.text));
        std::optional<std::int64_t> placed;
        if (isRoot)
            placed = placeGroup(name, 0, 0);
        else if (record.kind == 2)
            addMembership(name, parentGroup(record.level));
        else if (record.kind == 3)
            placed = placeGroup(name, parentGroup(record.level).value_or(0), record.level);
        if (record.kindLine != "2") path_.store(record.level, placed);
    }

private:
    std::optional<std::int64_t> parentGroup(int level) const {
        if (level < 1) return std::nullopt;
        return path_.at(level - 1);
    }

    // The number of the group of that name, parent and level, inserted when there is none.
    std::int64_t placeGroup(const std::string& name, std::int64_t parent, std::int64_t level) {
        if (const auto existing = existing_.group(name, parent, level)) return *existing;
        dm_.insertGroup(name, parent, level);
        batch_.rowPosted();
        ++added_.groups;
        return dm_.tabGroupe.FieldByName("NoGroupe").AsLargeInt();
    }

    void addMembership(const std::string& guid, std::optional<std::int64_t> group) {
        if (!group || *group == 0 || existing_.hasMembership(guid, *group)) return;
        dm_.tabGUIDgrp.Insert();
        dm_.tabGUIDgrp.FieldByName("GUID").SetAsString(guid);
        dm_.tabGUIDgrp.FieldByName("NoGroupe").SetAsInteger(*group);
        dm_.tabGUIDgrp.Post();
        batch_.rowPosted();
        ++added_.memberships;
    }

    TdmInventaire& dm_;
    tables::TableBatch& batch_;
    ExistingTree existing_;
    GroupPathTable path_;
    ImportSummary added_;
};

} // namespace

CommentImportResult ImportComments(TdmInventaire& dm, const std::string& importFolder) {
    CommentImportResult result;
    try {
        const std::string stationsIni = previousVersionFile(importFolder, "Stations.ini");
        dm.tabCommentaire.Open();
        dm.tabCommentaire.ensureIndex("GUID", false);
        if (isFile(stationsIni))
            importCommentsFromFile(dm, stationsIni, result);
        else
            importCommentsFromStations(dm, result);
        dm.tabCommentaire.Close();
    } catch (...) {
        const FailureDescription failure = describeFailure(std::current_exception());
        result.completed = false;
        result.errorMessage = failure.message;
        result.errorClass = failure.className;
        try {
            dm.tabCommentaire.Close();
        } catch (...) {
            // The rows already posted stay; the first failure is the one reported.
        }
    }
    return result;
}

ImportSummary ImportTree(TdmInventaire& dm, const std::string& importFolder) {
    dm.tabGUIDgrp.Open();
    dm.tabGroupe.Open();
    dm.tabNetKeys.Open();
    const std::string path = previousVersionFile(importFolder, "Stations.tvs");
    std::ifstream input = openTextFile(path);
    TreeFileReader file(path, input);
    ImportSummary added;
    {
        tables::TableBatch batch({&dm.tabNetKeys, &dm.tabGroupe, &dm.tabGUIDgrp});
        TreeImport import(dm, batch);
        for (bool isRoot = true; !file.atEnd(); isRoot = false) import.add(file.read(), isRoot);
        batch.finish();
        added = import.added();
    }
    dm.tabGUIDgrp.Close();
    dm.tabGroupe.Close();
    dm.tabNetKeys.Close();
    return added;
}

void CreateRootGroup(TdmInventaire& dm) {
    dm.tabGroupe.Open();
    dm.tabNetKeys.Open();
    if (dm.tabGroupe.IsEmpty()) dm.insertGroup(ansiUpperCase("Domain"), 0, 0);
    dm.tabGroupe.Close();
    dm.tabNetKeys.Close();
}

ImportSummary ImportPreviousVersionData(const DataModulePaths& paths, bool importWanted,
                                        const std::function<void(const CommentImportResult&)>& onCommentsError) {
    // The data module is freed on every path, errors included, before the error goes on.
    TdmInventaire dm(paths);
    if (!importWanted) {
        CreateRootGroup(dm);
        return {};
    }
    dm.tabPoste.Open();
    const CommentImportResult comments = ImportComments(dm, dm.Paths().import);
    if (!comments.completed && onCommentsError) onCommentsError(comments);
    ImportSummary summary = ImportTree(dm, dm.Paths().import);
    summary.comments = comments.imported;
    dm.tabPoste.Close();
    return summary;
}

} // namespace varnolt::wizard

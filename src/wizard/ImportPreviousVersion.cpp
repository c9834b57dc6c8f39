/*
 * Carries a previous installation's data into the inventory tables of a TdmInventaire.
 * ImportPreviousVersionData either only makes sure a root group exists, or opens the station table
 * and runs two imports in order: comments, then the group tree. ImportComments takes comments from
 * "Stations.ini" in the import folder when that is a regular file, and otherwise from the station
 * table's "Nom" and "commentaire" columns. It turns any failure into a CommentImportResult instead
 * of throwing. ImportTree reads "Stations.tvs" record by record through TreeImport, which keeps
 * the group names by level to find each record's parent; its errors reach the caller.
 */
#include "wizard/ImportPreviousVersion.h"

#include "wizard/ImportFiles.h"

#include "shared/Cp1252.h"
#include "shared/Errors.h"
#include "shared/FileNames.h"
#include "shared/Paths.h"
#include "tables/TableBatch.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

namespace varnolt::wizard {

using tables::TTable;

namespace {

std::string previousVersionFile(const std::string& importFolder, const std::string& name) {
    // The name is looked up with letter case ignored inside the folder, which gets a delimiter
    // added when it lacks one.
    return findFileIgnoringCase(includeTrailingPathDelimiter(importFolder) + name);
}

bool isFile(const std::string& path) {
    std::error_code error;
    // The error_code overload reports a missing or unreadable path as false instead of throwing.
    return std::filesystem::is_regular_file(path, error);
}

std::string readTextFile(const std::string& path) {
    // Binary mode keeps the bytes as they are, line ends included; splitLines does the splitting.
    std::ifstream file(path, std::ios::binary);
    if (!file) throw EFOpenError("Cannot open file \"" + path + "\". No such file or it cannot be read");
    std::ostringstream content;
    content << file.rdbuf();
    if (file.bad()) throw EInOutError("Cannot read file \"" + path + "\"");
    return content.str();
}

void addComment(TTable& comments, const std::string& key, const std::string& comment) {
    comments.Insert();
    comments.FieldByName("GUID").SetAsString(key);
    comments.FieldByName("commentaire").SetAsString(comment);
    comments.Post();
}

// Adds the comment unless a row of that GUID (letter case counts) is there already.
bool importComment(TTable& comments, const std::string& key, const std::string& comment) {
    // An empty comment adds nothing, and a key that is found already is kept. So of two lines with
    // the same GUID, only the first one's comment is imported.
    if (comment.empty() || comments.Locate("GUID", key)) return false;
    addComment(comments, key, comment);
    return true;
}

void importCommentsFromFile(TdmInventaire& dm, const std::string& path, CommentImportResult& result) {
    tables::TableBatch batch({&dm.tabCommentaire});
    for (const std::string& line : splitLines(readTextFile(path))) {
        const CommentLine parts = splitCommentLine(line);
        // Lines that importComment skips are neither counted nor reported to the batch.
        if (!importComment(dm.tabCommentaire, parts.key, parts.comment)) continue;
        ++result.imported;
        batch.rowPosted();
    }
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

class TreeImport {
public:
    TreeImport(TdmInventaire& dm, tables::TableBatch& batch) : dm_(dm), batch_(batch) {}

    void add(const TreeRecord& record, bool isRoot) {
        // Records whose kindLine is "2" leave the level path as it is. Every other record, the
        // root included, stores its whole upper-cased text at its level for the records below it.
        if (record.kindLine != "2") path_.store(record.level, ansiUpperCase(record.text));
        // Group names and membership GUIDs are the text cut at four blanks, then upper-cased.
        const std::string name = ansiUpperCase(cutAtFourBlanks(record.text));
        // Only the first record of the file is the root, and it becomes a group with 0, 0 whatever
        // its kind. Later records of kinds other than 2 and 3 add no row.
        if (isRoot) {
            dm_.insertGroup(name, 0, 0);
            batch_.rowPosted();
        } else if (record.kind == 2) {
            addMembership(name, parentGroup(record.level));
        } else if (record.kind == 3) {
            dm_.insertGroup(name, parentGroup(record.level).value_or(0), record.level);
            batch_.rowPosted();
        }
    }

private:
    std::optional<std::int64_t> parentGroup(int level) {
        // Level 0 has no parent. For level n the parent is the name stored at level n - 1, so a
        // record at level 2 looks up the name stored by the last level-1 record before it.
        if (level < 1) return std::nullopt;
        const auto parentName = path_.at(level - 1);
        if (!parentName) return std::nullopt;
        return dm_.findGroupNumber(*parentName);
    }

    void addMembership(const std::string& guid, std::optional<std::int64_t> group) {
        // A record with no known parent, or whose parent's number is 0, gets no membership row.
        if (!group || *group == 0) return;
        dm_.tabGUIDgrp.Insert();
        dm_.tabGUIDgrp.FieldByName("GUID").SetAsString(guid);
        dm_.tabGUIDgrp.FieldByName("NoGroupe").SetAsInteger(*group);
        dm_.tabGUIDgrp.Post();
        batch_.rowPosted();
    }

    TdmInventaire& dm_;
    tables::TableBatch& batch_;
    GroupPathTable path_;
};

} // namespace

CommentImportResult ImportComments(TdmInventaire& dm, const std::string& importFolder) {
    CommentImportResult result;
    try {
        const std::string stationsIni = previousVersionFile(importFolder, "Stations.ini");
        dm.tabCommentaire.Open();
        // The GUID index is set up before any Locate in importComment runs.
        dm.tabCommentaire.ensureIndex("GUID", false);
        if (isFile(stationsIni))
            importCommentsFromFile(dm, stationsIni, result);
        else
            importCommentsFromStations(dm, result);
        dm.tabCommentaire.Close();
    } catch (...) {
        // An exception of any type ends the import at the failing row; its message and class name
        // go into the result.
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

void ImportTree(TdmInventaire& dm, const std::string& importFolder) {
    dm.tabGUIDgrp.Open();
    dm.tabGroupe.Open();
    dm.tabNetKeys.Open();
    dm.tabGroupe.ensureIndex("Nom", true);
    const std::string path = previousVersionFile(importFolder, "Stations.tvs");
    TreeFileReader file(path, readTextFile(path));
    {
        tables::TableBatch batch({&dm.tabNetKeys, &dm.tabGroupe, &dm.tabGUIDgrp});
        TreeImport import(dm, batch);
        // isRoot is true only on the first pass, so only the first record read becomes the root
        // group. An empty file adds no row.
        for (bool isRoot = true; !file.atEnd(); isRoot = false) import.add(file.read(), isRoot);
        batch.finish();
    }
    // An exception from the reader or from TreeImport goes to the caller before these tables are
    // closed here.
    dm.tabGUIDgrp.Close();
    dm.tabGroupe.Close();
    dm.tabNetKeys.Close();
}

void CreateRootGroup(TdmInventaire& dm) {
    dm.tabGroupe.Open();
    dm.tabNetKeys.Open();
    // Only an empty group table gets the root group "DOMAIN"; an existing tree is left as it is.
    if (dm.tabGroupe.IsEmpty()) dm.insertGroup(ansiUpperCase("Domain"), 0, 0);
    dm.tabGroupe.Close();
    dm.tabNetKeys.Close();
}

void ImportPreviousVersionData(const DataModulePaths& paths, bool importWanted,
                               const std::function<void(const CommentImportResult&)>& onCommentsError) {
    // The data module is freed on every path, errors included, before the error goes on.
    TdmInventaire dm(paths);
    if (!importWanted) {
        CreateRootGroup(dm);
        return;
    }
    dm.tabPoste.Open();
    const CommentImportResult comments = ImportComments(dm, dm.Paths().import);
    // A failed comment import is reported through the callback when one is given, and the tree
    // import still runs.
    if (!comments.completed && onCommentsError) onCommentsError(comments);
    ImportTree(dm, dm.Paths().import);
    dm.tabPoste.Close();
}

} // namespace varnolt::wizard

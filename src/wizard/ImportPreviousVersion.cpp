#include "wizard/ImportPreviousVersion.h"

#include "shared/Convert.h"
#include "shared/Cp1252.h"
#include "shared/Errors.h"
#include "shared/FileNames.h"
#include "shared/Paths.h"
#include "tables/TableBatch.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <system_error>

namespace varnolt::wizard {

using tables::TTable;

namespace {

constexpr std::string_view kFourBlanks = "    ";

std::string previousVersionFile(const std::string& importFolder, const std::string& name) {
    return findFileIgnoringCase(includeTrailingPathDelimiter(importFolder) + name);
}

bool isFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::vector<std::string> readTextLines(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw EFOpenError("Cannot open file \"" + path + "\". No such file or it cannot be read");
    std::ostringstream content;
    content << file.rdbuf();
    if (file.bad()) throw EInOutError("Cannot read file \"" + path + "\"");
    return splitLines(content.str());
}

// "Stations.ini": the key is the text before the first run of four blanks; the comment starts
// seven characters after the key (the four blanks and three more). Without a key (no run of four
// blanks, or one at the very start) the comment starts at the line's eighth character.
struct CommentLine {
    std::string key;
    std::string comment;
};

CommentLine splitCommentLine(const std::string& line) {
    const std::size_t blanks = line.find(kFourBlanks);
    const std::size_t keyLength = blanks == std::string::npos ? 0 : blanks;
    const std::size_t commentStart = keyLength + 7;
    return {line.substr(0, keyLength), commentStart < line.size() ? line.substr(commentStart) : std::string()};
}

// A node text cut at its first run of four blanks, when that leaves a non-empty text.
std::string cutAtFourBlanks(const std::string& text) {
    const std::size_t blanks = text.find(kFourBlanks);
    return blanks == std::string::npos || blanks == 0 ? text : text.substr(0, blanks);
}

void addComment(TTable& comments, const std::string& key, const std::string& comment) {
    comments.Insert();
    comments.FieldByName("GUID").SetAsString(key);
    comments.FieldByName("commentaire").SetAsString(comment);
    comments.Post();
}

// Adds the comment unless a row of that GUID (letter case counts) is there already.
bool importComment(TTable& comments, const std::string& key, const std::string& comment) {
    if (comment.empty() || comments.Locate("GUID", key)) return false;
    addComment(comments, key, comment);
    return true;
}

void importCommentsFromFile(TdmInventaire& dm, const std::string& path, CommentImportResult& result) {
    tables::TableBatch batch({&dm.tabCommentaire});
    for (const std::string& line : readTextLines(path)) {
        const CommentLine parts = splitCommentLine(line);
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

// One record of "Stations.tvs": three lines.
struct TreeRecord {
    std::string text;
    std::string kindLine;
    int kind = 0;
    int level = 0;
};

class TreeFile {
public:
    explicit TreeFile(std::string path) : path_(std::move(path)), lines_(readTextLines(path_)) {}

    bool atEnd() const { return next_ >= lines_.size(); }

    TreeRecord read() {
        ++record_;
        if (lines_.size() - next_ < 3)
            throw EInOutError("Read beyond end of file: \"" + path_ + "\" ends in the middle of record " +
                              std::to_string(record_) + " (a record is three lines: text, kind, level)");
        TreeRecord record;
        record.text = lines_[next_];
        record.kindLine = lines_[next_ + 1];
        record.kind = number(next_ + 1);
        record.level = number(next_ + 2);
        next_ += 3;
        return record;
    }

private:
    int number(std::size_t line) const {
        int value = 0;
        if (!TryStrToInt(lines_[line], value))
            throw EConvertError("'" + lines_[line] + "' is not a valid integer value (\"" + path_ + "\", line " +
                                std::to_string(line + 1) + ")");
        return value;
    }

    std::string path_;
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
    int record_ = 0;
};

// The upper-case name of the most recent group read at each level. Reading a group at level L
// forgets every deeper level and stores the name at L; a level never stored (or below 0) has no
// entry, so a node whose parent level is missing finds no parent.
class GroupPathTable {
public:
    void store(int level, const std::string& name) {
        if (level < 0) return;
        names_.erase(names_.upper_bound(level), names_.end());
        names_[level] = name;
    }

    std::optional<std::string> at(int level) const {
        const auto found = names_.find(level);
        if (found == names_.end()) return std::nullopt;
        return found->second;
    }

private:
    std::map<int, std::string> names_;
};

class TreeImport {
public:
    TreeImport(TdmInventaire& dm, tables::TableBatch& batch) : dm_(dm), batch_(batch) {}

    void add(const TreeRecord& record, bool isRoot) {
        if (record.kindLine != "2") path_.store(record.level, ansiUpperCase(record.text));
        const std::string name = ansiUpperCase(cutAtFourBlanks(record.text));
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
        if (level < 1) return std::nullopt;
        const auto parentName = path_.at(level - 1);
        if (!parentName) return std::nullopt;
        return dm_.findGroupNumber(*parentName);
    }

    void addMembership(const std::string& guid, std::optional<std::int64_t> group) {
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

void ImportTree(TdmInventaire& dm, const std::string& importFolder) {
    dm.tabGUIDgrp.Open();
    dm.tabGroupe.Open();
    dm.tabNetKeys.Open();
    dm.tabGroupe.ensureIndex("Nom", true);
    TreeFile file(previousVersionFile(importFolder, "Stations.tvs"));
    {
        tables::TableBatch batch({&dm.tabNetKeys, &dm.tabGroupe, &dm.tabGUIDgrp});
        TreeImport import(dm, batch);
        for (bool isRoot = true; !file.atEnd(); isRoot = false) import.add(file.read(), isRoot);
        batch.finish();
    }
    dm.tabGUIDgrp.Close();
    dm.tabGroupe.Close();
    dm.tabNetKeys.Close();
}

void CreateRootGroup(TdmInventaire& dm) {
    dm.tabGroupe.Open();
    dm.tabNetKeys.Open();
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
    if (!comments.completed && onCommentsError) onCommentsError(comments);
    ImportTree(dm, dm.Paths().import);
    dm.tabPoste.Close();
}

} // namespace varnolt::wizard

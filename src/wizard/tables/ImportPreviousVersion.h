#pragma once
// Import of the previous version's data (workstation comments, the tree of groups) into the
// repository's shared tables, and the root group of a repository that imports nothing.
#include "wizard/tables/uDMInventaire.h"

#include <functional>
#include <string>

namespace varnolt::wizard {

struct CommentImportResult {
    bool completed = true;    // false: an error ended the import of comments
    int imported = 0;         // rows added to P_comm.db (they stay even after an error)
    std::string errorMessage; // the error's message and class, when !completed
    std::string errorClass;
};

// Comments of the previous version into P_comm.db: from Q + "Stations.ini" when it exists,
// otherwise from the table "postes" (dm.tabPoste, opened by the caller). An error ends the import of
// comments and is returned, not raised: the caller shows "Msg"/"ErreurCommentaires" and goes on.
CommentImportResult ImportComments(TdmInventaire& dm, const std::string& importFolder);

// What an import added to the repository's tables.
struct ImportSummary {
    int comments = 0;
    int groups = 0;
    int memberships = 0;
};

// Groups and memberships of Q + "Stations.tvs" into Groupes.db and guidgrp.db. A group that is
// there already (same name, parent and level) is reused and a membership is added only when it is
// absent, so importing the same data again adds nothing. Errors (a missing or unreadable file, a
// kind or level that is not a whole number, a file ending in the middle of a record, a table
// error) are raised; the rows posted before stay. Returns the groups and memberships added.
ImportSummary ImportTree(TdmInventaire& dm, const std::string& importFolder);

// The root group "DOMAIN" when Groupes.db has no rows.
void CreateRootGroup(TdmInventaire& dm);

// The import step that follows a successful preparation, without its dialogs: in one data module,
// with `importWanted` (rbOui): open tabPoste, ImportComments (calling `onCommentsError` when it
// ended with an error), ImportTree, close tabPoste; otherwise CreateRootGroup. The data module is
// freed in every case; errors of the tree import are raised afterwards. Returns what was added.
ImportSummary ImportPreviousVersionData(const DataModulePaths& paths, bool importWanted,
                               const std::function<void(const CommentImportResult&)>& onCommentsError);

} // namespace varnolt::wizard

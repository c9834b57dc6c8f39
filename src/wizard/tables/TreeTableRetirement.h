#pragma once
// The old tree table "vtv.db" of a repository, converted all or nothing and then put aside.
//
// Before the conversion writes anything, a marker beside the table records where the group
// tables and the group counter stood. A conversion cut off part-way (the process killed, an
// error) leaves the marker behind; the next conversion first undoes what the cut-off one wrote,
// so that a second run ends with exactly the rows a single run gives. Once converted, the table
// takes a backup name that no step reads (so it is never converted again) and the marker goes.
#include "wizard/tables/uDMInventaire.h"

#include <string>

namespace varnolt::wizard {

struct TreeTableOutcome {
    int rowsNotConverted = 0;  // tree rows that gave no group and no membership
    std::string backupPath;    // where the old tree table now lies
};

// Converts R + "NetDB\vtv.db" and puts it aside. `afterRow` is called after every tree row walked.
TreeTableOutcome ConvertAndKeepTreeTable(const DataModulePaths& paths,
                                         const TdmInventaire::TreeRowEvent& afterRow = {});

// Removes a marker left by a conversion that was cut off after the table had been put aside.
void ForgetFinishedTreeConversion(const std::string& repositoryPath);

// The file names in NetDB (exposed for the tests).
inline constexpr const char* kTreeTableName = "vtv.db";
inline constexpr const char* kTreeConversionMarker = "vtv.conversion.ini";
inline constexpr const char* kTreeTableBackup = "vtv.db.bak";

} // namespace varnolt::wizard

#pragma once
// The special-software list file in the repository root, beside the agent: sections
// "ManualSoftwareCount" (key "Count") and "ManualSoftware1" ... "ManualSoftware<n>" (keys "Name"
// and "Path"), written and read through the INI store.
#include "wizard/SoftwareList.h"

#include <optional>
#include <string>

namespace varnolt::wizard {

// The name of the list file that the agent installed in `wizardFolder` + "Dozuvezad" reads: its
// file name with ".ini" ("Dozuvezad.ini" for the French agent, and when no agent is installed).
std::string agentListFileName(const std::string& wizardFolder);

// The list file the loader takes in `repository` (ending with a delimiter). The file the wizard
// writes, the agent's own name with ".ini" (`agentListFileName`), comes first when it exists;
// otherwise "recenseur.ini", then "censagent.ini" (of several names that differ only in letter
// case, the first in byte order). Letter case is ignored everywhere.
std::optional<std::string> findSoftwareListFile(const std::string& repository,
                                                const std::string& agentListFileName);

// Replaces the rows of `list` with the file's rows, then sorts by name, ascending: one row for each
// entry 1 to "Count" whose section the file holds (an entry without its section, before or after
// the last one there, holds nothing and gives no row; the cost follows the file, not "Count"). No
// file: the list stays empty. A "Count" that is not a whole number raises EConvertError with the
// list empty.
void LoadSoftwareList(SoftwareListModel& list, const std::string& repository,
                      const std::string& agentListFileName);

// Writes the rows in display order into folder + fileName (any other content is dropped), or
// deletes that file when the list is empty. One INI line cannot carry a line break: line breaks
// in a Path become ";" (they separate paths), those in a Name a blank.
void SaveSoftwareList(const SoftwareListModel& list, const std::string& folder, const std::string& fileName);

} // namespace varnolt::wizard

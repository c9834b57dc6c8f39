#pragma once
// Software detection: the census step "ErrLogi" and the sorted software list that it stores as
// block 22 of the inventory file.
#include <string>

#include "agent/CensusRecord.h"
#include "agent/RunState.h"
#include "platform/Platform.h"
#include "platform/SystemInfo.h"

namespace varnolt::agent {

class CensusContext;

// The census step "ErrLogi": Record.Software becomes the workstation's software list. A failure of
// the search propagates to the step's guard and leaves the list as it was (empty): the whole list of
// the run is lost.
void CollectSoftware(CensusContext& context);

// The workstation's software list, sorted: McAfee versions, Norton facts, the special software the
// agent knows, the uninstall and Windows Installer registrations, the Office applications and the
// Office product key, the administrator's special-software list, the operating system. Raises on
// the failures that end the step (an Office registration key without subkeys, a special-software
// count that is not a number, a file or registry that cannot be read).
TextList ListSoftware(platform::Platform& platform, platform::TSystemInfo& pack, const RunState& run);

// The common program files folder with a trailing backslash; the empty text on any failure.
std::string CommonFilesFolder(platform::Platform& platform, bool ntFamily);

} // namespace varnolt::agent

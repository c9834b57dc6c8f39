#pragma once
// Software detection: the census step "ErrLogi" and the sorted software list that it stores as
// block 22 of the inventory file.
#include <exception>
#include <string>

#include "agent/run/CensusContext.h"
#include "agent/run/RunState.h"
#include "platform/Platform.h"
#include "platform/SystemInfo.h"

namespace varnolt::agent {

class CensusContext;

// The census step "ErrLogi": Record.Software becomes the workstation's software list, with what
// every source found. The first source failure then propagates to the step's guard, which records it.
void CollectSoftware(CensusContext& context);

// The software list and the first failure met while building it.
struct SoftwareListing {
    TextList Software;
    // Null when every source ran through.
    std::exception_ptr FirstFailure;
};

// The workstation's software list, sorted: McAfee versions, Norton facts, the security center's
// antivirus products, the special software the agent knows, the uninstall and Windows Installer
// registrations (both registry views of a 64-bit machine, then the user's), the Office applications and the
// Office product key, the administrator's special-software list, the operating system. Each source
// runs on its own: one that fails (an Office registration key without subkeys, a special-software
// count that is not a number, a file or registry that cannot be read) keeps what it added before
// failing, and the sources after it still run.
SoftwareListing ListSoftware(platform::Platform& platform, platform::TSystemInfo& pack, const RunState& run);

// The common program files folder with a trailing backslash; the empty text on any failure.
std::string CommonFilesFolder(platform::Platform& platform, bool ntFamily);

} // namespace varnolt::agent

#pragma once
// The agent's exit codes. Logon scripts ignore them; a scheduled task or a script that checks them
// learns whether the inventory file is in place.
namespace varnolt::agent {

enum class AgentExitCode : int {
    InventoryInPlace = 0,    // the inventory file was written, or kept because nothing changed; help shown
    InvalidParameter = 1,    // "ErrParam": a parameter matched no row, no census taken
    ProfileUnreadable = 2,   // the recorded workstation (VARNOLT_PROFILE) could not be loaded
    RunFailed = 3,           // "ErrMain": a failure outside the census steps ended the run
    InventoryNotWritten = 4, // "ErrEcrit": the census ran but its inventory file could not be written
};

constexpr int ExitCodeValue(AgentExitCode code) { return static_cast<int>(code); }

} // namespace varnolt::agent

#pragma once
// The census steps of one run, each with the error key that guards it, in the order in which the
// driver runs them. The order matters beyond the log: later steps read the pack data that earlier
// steps refreshed (Network in the MAC step, Devices in "ErrDrives", Machine and CPU in "ErrOSSpe").
#include <functional>
#include <string>
#include <vector>

#include "agent/run/CensusContext.h"

namespace varnolt::agent {

struct CensusStep {
    std::string Key; // the error key of its record ("ErrOS")
    std::function<void(CensusContext&)> Run;
};
using CensusStepTable = std::vector<CensusStep>;

// Everything a census run executes: the MAC step, run before the file base name is settled, and
// the census steps proper.
struct CensusProgram {
    CensusStep MacStep;
    CensusStepTable Steps;
};

// The agent's census: the MAC step "ErrMAC", then the 24 steps from "ErrOS" to "ErrLogi".
CensusProgram AgentCensusProgram();

} // namespace varnolt::agent

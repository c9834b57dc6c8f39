#pragma once
// The agent's command line: "-?" or "/?" (help), "-Mac" or "/Mac" (MAC mode), an existing
// directory (the output directory). Parameters are taken from the first to the last; each is tested
// against these rows in this order and the first matching row applies.
#include <string>
#include <vector>

#include "agent/run/RunState.h"

namespace varnolt::agent {

enum class CommandLineOutcome {
    Census,  // every parameter was understood: take the census
    Help,    // a help parameter was reached: show the help text, nothing else
    Invalid, // a parameter matched no row: the run ends with an "ErrParam" record
};

// Applies `params` to the run state (MAC mode, output directory) up to the first help or invalid
// parameter. Directories are host paths, found whatever their letter case.
CommandLineOutcome ApplyCommandLine(const std::vector<std::string>& params, RunState& run);

} // namespace varnolt::agent

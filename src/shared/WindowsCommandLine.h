#pragma once
// A Windows command line made from an argument vector, quoted so that the program's run-time
// library splits it back into the same arguments.
#include <string>
#include <vector>

namespace varnolt {

// Arguments that hold no blank, tab or double quote stay as they are; the others are put between
// double quotes, with their backslashes and double quotes escaped by the usual rules.
std::string JoinCommandLine(const std::vector<std::string>& argv);

} // namespace varnolt

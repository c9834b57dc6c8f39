#pragma once
// The program's parameters as the Windows programs of this system have always read them from the
// raw command line: blanks and tabs separate the parameters, a double quote switches quoting on or
// off and is dropped, a backslash is an ordinary character ("\\SRV\INV$\" in quotes stays
// \\SRV\INV$\, where the C runtime would read \" as a quote of the text). A parameter that is
// empty once its quotes are dropped ("") is no parameter.
#include <string>
#include <string_view>
#include <vector>

namespace varnolt::platform {

// The parameters of `commandLine`, the program's own name (its first word) left out.
std::vector<std::string> SplitParameters(std::string_view commandLine);

// This process's parameters: on Windows split from the raw command line by SplitParameters, elsewhere
// the arguments as the system passed them.
std::vector<std::string> ProgramParameters(int argc, char** argv);

} // namespace varnolt::platform

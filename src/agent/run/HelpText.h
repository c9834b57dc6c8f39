#pragma once
// The agent's help text, shown for "-?" or "/?". Lines are separated by a single carriage return;
// the program is named by its English build name whichever build shows it.
#include <string>

namespace varnolt::agent {

std::string HelpText();

} // namespace varnolt::agent

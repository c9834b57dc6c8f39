#pragma once
// The host path of the program that runs (kept apart from the platform headers: the Windows
// headers define macros with the names of our version constants).
#include <string>

namespace varnolt::platform::profile {

// Full host path of the running executable; empty when the host does not tell it.
std::string runningExecutablePath();

} // namespace varnolt::platform::profile

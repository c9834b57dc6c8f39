#pragma once
// The host path of the program that runs, asked of the host system itself (the profile backend
// otherwise reads only its recorded files).
#include <string>

namespace varnolt::platform::profile {

// Full host path of the running executable; empty when the host does not tell it.
std::string runningExecutablePath();

} // namespace varnolt::platform::profile

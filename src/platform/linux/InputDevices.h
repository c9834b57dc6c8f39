#pragma once
// Mice and keyboards from the kernel's input device list (/proc/bus/input/devices).
#include <string>
#include <vector>

#include "platform/linux/SystemFiles.h"

namespace varnolt::platform::linuxbackend {

struct InputDevice {
    std::string Name;
    bool Mouse = false;    // has a mouse handler (mice, touchpads, pointing sticks)
    bool Keyboard = false; // has a keyboard handler and repeats keys (power buttons do not)
};

// In the kernel's order; devices that are neither mouse nor keyboard are left out.
std::vector<InputDevice> listInputDevices(const SystemFiles& files);

} // namespace varnolt::platform::linuxbackend

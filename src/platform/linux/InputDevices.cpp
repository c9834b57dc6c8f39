/*
 * Parses the kernel's input device list into mice and keyboards. Devices there are blocks of "X:
 * ..." lines separated by blank lines; listInputDevices gathers each block's name, handlers and
 * event bitmap into a Block and hands it to classify when a blank line or the end of the text
 * closes it.
 */
#include "platform/linux/InputDevices.h"

#include "platform/linux/TextFields.h"
#include "shared/Cp1252.h"

namespace varnolt::platform::linuxbackend {

namespace {

// Bit positions in the hexadecimal B: EV= mask, bit 1 for key events and bit 0x14 (20) for key
// repeat.
constexpr std::uint64_t kEventKey = 1u << 0x01;
constexpr std::uint64_t kEventRepeat = 1u << 0x14;

struct Block {
    std::string name;
    std::vector<std::string_view> handlers;
    std::uint64_t events = 0;
};

void classify(const Block& block, std::vector<InputDevice>& devices) {
    InputDevice device;
    device.Name = utf8ToAnsi(block.name);
    for (std::string_view handler : block.handlers) {
        if (handler.substr(0, 5) == "mouse") device.Mouse = true;
        // Both bits are required: EV=120013 has bits 1 and 20 set, so a kbd device with it counts
        // as a keyboard, while one that sends keys without repeat does not.
        if (handler == "kbd") device.Keyboard = (block.events & kEventKey) && (block.events & kEventRepeat);
    }
    if (device.Mouse || device.Keyboard) devices.push_back(std::move(device));
}

} // namespace

std::vector<InputDevice> listInputDevices(const SystemFiles& files) {
    std::vector<InputDevice> devices;
    const auto content = files.read("/proc/bus/input/devices", 4u << 20);
    if (!content) return devices;
    Block block;
    bool open = false;
    for (std::string_view line : textLines(*content)) {
        if (trimView(line).empty()) {
            if (open) classify(block, devices);
            block = {};
            open = false;
            continue;
        }
        // Only "X:" lines are fields; a line of another shape is skipped and does not open a
        // block.
        if (line.size() < 3 || line[1] != ':') continue;
        open = true;
        const std::string_view value = trimView(line.substr(2));
        if (line[0] == 'N' && value.substr(0, 5) == "Name=") {
            std::string_view name = value.substr(5);
            // Strips the quotes of N: Name="...".
            if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
            block.name = std::string(trimView(name));
        } else if (line[0] == 'H' && value.substr(0, 9) == "Handlers=") {
            block.handlers = blankFields(value.substr(9));
        } else if (line[0] == 'B' && value.substr(0, 3) == "EV=") {
            block.events = parseHex(value.substr(3)).value_or(0);
        }
    }
    // Closes the last block when the text does not end with a blank line.
    if (open) classify(block, devices);
    return devices;
}

} // namespace varnolt::platform::linuxbackend

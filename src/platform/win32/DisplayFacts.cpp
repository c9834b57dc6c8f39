// The display part of the pack: the primary display adapter (EnumDisplayDevicesA), its chip type and
// memory size as its driver recorded them under its registry key (HardwareInformation.ChipType and
// HardwareInformation.MemorySize), and the current screen resolution (EnumDisplaySettingsA, else
// the screen metrics).
#include <cstring>
#include "platform/win32/WindowsApi.h"

#include "platform/win32/PackFacts.h"
#include "platform/win32/Win32Text.h"
#include "platform/win32/answers/BufferText.h"
#include "shared/Cp1252.h"

namespace varnolt::platform::win32 {

namespace {

std::optional<DISPLAY_DEVICEA> primaryAdapter() {
    DISPLAY_DEVICEA device{};
    device.cb = sizeof device;
    std::optional<DISPLAY_DEVICEA> first;
    for (DWORD index = 0; EnumDisplayDevicesA(nullptr, index, &device, 0); ++index) {
        if (device.StateFlags & DISPLAY_DEVICE_PRIMARY_DEVICE) return device;
        if (!first) first = device;
        device = {};
        device.cb = sizeof device;
    }
    return first;
}

// The driver key of an adapter is given as "\Registry\Machine\System\...": its path under
// HKEY_LOCAL_MACHINE.
std::string machineKeyPath(const std::string& kernelPath) {
    const std::string prefix = "\\Registry\\Machine\\";
    if (kernelPath.size() > prefix.size() && sameText(kernelPath.substr(0, prefix.size()), prefix))
        return kernelPath.substr(prefix.size());
    return {};
}

// HardwareInformation.ChipType is a string on some drivers and UTF-16 binary data on others.
std::string chipType(const RegValue& value) {
    if (value.type != RegType::Binary) return value.text();
    std::wstring wide(value.data.size() / 2, L'\0');
    std::memcpy(wide.data(), value.data.data(), wide.size() * 2);
    return wideToAnsi(wide.c_str());
}

void readDriverFacts(Registry& registry, const std::string& keyPath, SystemInfoData::DisplayData& display) {
    if (keyPath.empty()) return;
    const auto key = registry.OpenKeyReadOnly(keyPath);
    if (!key) return;
    if (const auto chip = key->ReadValue("HardwareInformation.ChipType")) display.Chipset = chipType(*chip);
    if (const auto memory = key->ReadValue("HardwareInformation.MemorySize"); memory && memory->data.size() >= 4)
        display.Memory = regBinary(memory->data.substr(0, 4), RegType::DWord).dword();
}

void readResolution(SystemInfoData::DisplayData& display) {
    DEVMODEA mode{};
    mode.dmSize = sizeof mode;
    if (EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode) && mode.dmPelsWidth != 0) {
        display.HorzRes = static_cast<std::int32_t>(mode.dmPelsWidth);
        display.VertRes = static_cast<std::int32_t>(mode.dmPelsHeight);
        return;
    }
    display.HorzRes = GetSystemMetrics(SM_CXSCREEN);
    display.VertRes = GetSystemMetrics(SM_CYSCREEN);
}

} // namespace

SystemInfoData::DisplayData readDisplayFacts(Registry& registry) {
    SystemInfoData::DisplayData display;
    if (const auto adapter = primaryAdapter()) {
        display.Adapter = bufferText(adapter->DeviceString, sizeof adapter->DeviceString);
        readDriverFacts(registry, machineKeyPath(bufferText(adapter->DeviceKey, sizeof adapter->DeviceKey)), display);
    }
    readResolution(display);
    return display;
}

} // namespace varnolt::platform::win32

// The pack's device list from SetupAPI: every present device of every class, with its class name,
// friendly name and description. Media devices also carry the path of their audio interface
// (KSCATEGORY_AUDIO), by which the census tells a sound card from other media devices.
#include "platform/win32/WindowsApi.h"
#include <initguid.h>
#include <setupapi.h>

#include "platform/win32/PackFacts.h"
#include "platform/win32/Win32Error.h"
#include "shared/Cp1252.h"

namespace varnolt::platform::win32 {

namespace {

// {6994AD04-93EF-11D0-A3CC-00A0C9223196}
DEFINE_GUID(kAudioInterfaceCategory, 0x6994AD04, 0x93EF, 0x11D0, 0xA3, 0xCC, 0x00, 0xA0, 0xC9, 0x22, 0x31, 0x96);

struct DeviceSet {
    HDEVINFO handle;
    ~DeviceSet() { SetupDiDestroyDeviceInfoList(handle); }
};

// A text property of the device; empty when the device has none.
std::string textProperty(HDEVINFO set, SP_DEVINFO_DATA& device, DWORD property) {
    char buffer[1024];
    DWORD type = 0;
    if (!SetupDiGetDeviceRegistryPropertyA(set, &device, property, &type, reinterpret_cast<BYTE*>(buffer),
                                           sizeof buffer - 1, nullptr))
        return {};
    buffer[sizeof buffer - 1] = '\0';
    return buffer;
}

std::string audioInterfacePath(HDEVINFO set, SP_DEVINFO_DATA& device) {
    SP_DEVICE_INTERFACE_DATA interfaceData{};
    interfaceData.cbSize = sizeof interfaceData;
    if (!SetupDiEnumDeviceInterfaces(set, &device, &kAudioInterfaceCategory, 0, &interfaceData)) return {};
    DWORD size = 0;
    SetupDiGetDeviceInterfaceDetailA(set, &interfaceData, nullptr, 0, &size, nullptr);
    if (size < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_A)) return {};
    std::vector<char> buffer(size);
    auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_A*>(buffer.data());
    detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_A);
    if (!SetupDiGetDeviceInterfaceDetailA(set, &interfaceData, detail, size, nullptr, nullptr)) return {};
    return detail->DevicePath;
}

} // namespace

std::vector<TDevice> readDeviceList() {
    const HDEVINFO handle = SetupDiGetClassDevsA(nullptr, nullptr, nullptr, DIGCF_ALLCLASSES | DIGCF_PRESENT);
    if (handle == INVALID_HANDLE_VALUE) raiseLastOSError("SetupDiGetClassDevsA");
    const DeviceSet set{handle};
    std::vector<TDevice> devices;
    SP_DEVINFO_DATA device{};
    device.cbSize = sizeof device;
    for (DWORD index = 0; SetupDiEnumDeviceInfo(handle, index, &device); ++index) {
        TDevice entry;
        entry.ClassName = textProperty(handle, device, SPDRP_CLASS);
        entry.FriendlyName = textProperty(handle, device, SPDRP_FRIENDLYNAME);
        entry.Description = textProperty(handle, device, SPDRP_DEVICEDESC);
        entry.Name = entry.FriendlyName.empty() ? entry.Description : entry.FriendlyName;
        if (sameText(entry.ClassName, "MEDIA")) {
            entry.DeviceClass = DeviceClassMedia;
            entry.SymbolicLink = audioInterfacePath(handle, device);
        }
        devices.push_back(std::move(entry));
    }
    if (GetLastError() != ERROR_NO_MORE_ITEMS && devices.empty()) raiseLastOSError("SetupDiEnumDeviceInfo");
    return devices;
}

} // namespace varnolt::platform::win32

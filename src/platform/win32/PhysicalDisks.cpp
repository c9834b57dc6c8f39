// The storage part of the pack: each physical disk (\\.\PhysicalDrive0 to 31) with its vendor,
// model and serial number (IOCTL_STORAGE_QUERY_PROPERTY) and its size (IOCTL_DISK_GET_LENGTH_INFO,
// which needs read access, so the size is 0 for a user who may only query the device).
#include <string>
#include <vector>
#include "platform/win32/WindowsApi.h"
#include <winioctl.h>

#include "platform/win32/PackFacts.h"
#include "shared/Cp1252.h"

namespace varnolt::platform::win32 {

namespace {

constexpr int kHighestDiskNumber = 31;

struct DeviceHandle {
    HANDLE handle;
    ~DeviceHandle() { CloseHandle(handle); }
};

HANDLE openDisk(const std::string& path) {
    const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE;
    HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) handle = CreateFileA(path.c_str(), 0, share, nullptr, OPEN_EXISTING, 0, nullptr);
    return handle;
}

// The NUL-terminated text at an offset of the descriptor; empty for offset 0 or one outside it.
std::string descriptorText(const std::vector<char>& buffer, DWORD size, DWORD offset) {
    if (offset == 0 || offset >= size) return {};
    const char* start = buffer.data() + offset;
    std::size_t length = 0;
    while (offset + length < size && start[length] != '\0') ++length;
    return trimText(std::string(start, length));
}

bool readIdentity(HANDLE disk, PhysicalDisk& entry) {
    STORAGE_PROPERTY_QUERY query{};
    query.PropertyId = StorageDeviceProperty;
    query.QueryType = PropertyStandardQuery;
    std::vector<char> buffer(4096, '\0');
    DWORD returned = 0;
    if (!DeviceIoControl(disk, IOCTL_STORAGE_QUERY_PROPERTY, &query, sizeof query, buffer.data(),
                         static_cast<DWORD>(buffer.size()), &returned, nullptr) ||
        returned < sizeof(STORAGE_DEVICE_DESCRIPTOR))
        return false;
    const auto* descriptor = reinterpret_cast<const STORAGE_DEVICE_DESCRIPTOR*>(buffer.data());
    const std::string vendor = descriptorText(buffer, returned, descriptor->VendorIdOffset);
    const std::string product = descriptorText(buffer, returned, descriptor->ProductIdOffset);
    entry.Model = trimText(vendor + " " + product);
    entry.SerialNumber = descriptorText(buffer, returned, descriptor->SerialNumberOffset);
    return true;
}

std::uint64_t diskLength(HANDLE disk) {
    GET_LENGTH_INFORMATION length{};
    DWORD returned = 0;
    if (!DeviceIoControl(disk, IOCTL_DISK_GET_LENGTH_INFO, nullptr, 0, &length, sizeof length, &returned, nullptr))
        return 0;
    return static_cast<std::uint64_t>(length.Length.QuadPart);
}

} // namespace

std::vector<PhysicalDisk> readPhysicalDisks() {
    std::vector<PhysicalDisk> disks;
    for (int number = 0; number <= kHighestDiskNumber; ++number) {
        const HANDLE handle = openDisk("\\\\.\\PhysicalDrive" + std::to_string(number));
        if (handle == INVALID_HANDLE_VALUE) continue;
        const DeviceHandle closer{handle};
        PhysicalDisk disk;
        if (!readIdentity(handle, disk)) continue;
        disk.Size = diskLength(handle);
        disks.push_back(std::move(disk));
    }
    return disks;
}

} // namespace varnolt::platform::win32

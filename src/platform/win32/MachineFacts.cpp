// The machine part of the pack: the SMBIOS table that the firmware publishes (GetSystemFirmwareTable
// with the 'RSMB' provider, read by the shared parser) and the user logged on. The BIOS name string
// stays empty: the census reads the BIOS texts that the system recorded at boot from the registry
// itself when the table names no BIOS.
#include <vector>
#include "platform/win32/WindowsApi.h"

#include "platform/parsers/Smbios.h"
#include "platform/win32/PackFacts.h"
#include "platform/win32/Win32Error.h"

namespace varnolt::platform::win32 {

namespace {

constexpr DWORD kRawSmbiosProvider = 0x52534D42; // 'RSMB'

using FirmwareTableCall = UINT(WINAPI*)(DWORD, DWORD, void*, DWORD);

// The raw SMBIOS data; empty where the system has no firmware table query (before Windows XP x64
// and 2003 SP1) or publishes no table.
std::string rawSmbiosTable() {
    const auto call = reinterpret_cast<FirmwareTableCall>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetSystemFirmwareTable")));
    if (call == nullptr) return {};
    const UINT size = call(kRawSmbiosProvider, 0, nullptr, 0);
    if (size == 0) return {};
    std::string table(size, '\0');
    const UINT read = call(kRawSmbiosProvider, 0, table.data(), size);
    if (read == 0 || read > size) return {};
    table.resize(read);
    return table;
}

std::string loggedOnUser() {
    char name[257] = {};
    DWORD size = sizeof name;
    if (!GetUserNameA(name, &size)) raiseLastOSError("GetUserNameA");
    return name;
}

} // namespace

SystemInfoData::MachineData readMachineFacts() {
    SystemInfoData::MachineData machine;
    ParseRawSmbiosFirmwareTable(rawSmbiosTable(), machine);
    machine.User = loggedOnUser();
    return machine;
}

} // namespace varnolt::platform::win32

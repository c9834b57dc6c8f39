/*
 * Reads the system's network interface table and converts each row's hardware address into an
 * InterfaceRow. It first asks for the needed size and then grows the buffer until the table fits.
 */
#include <vector>
#include "platform/win32/WindowsApi.h"
#include <iphlpapi.h>

#include "platform/win32/SystemQueries.h"
#include "platform/win32/Win32Error.h"
#include "platform/win32/answers/NetworkAnswers.h"

namespace varnolt::platform::win32 {

std::vector<InterfaceRow> readInterfaceTable() {
    ULONG size = 0;
    DWORD result = GetIfTable(nullptr, &size, FALSE);
    // A successful call with no buffer means the table needs no room, so there are no rows.
    if (result == NO_ERROR) return {}; // no interface at all
    std::vector<char> buffer;
    // The table can grow between the size query and the read, so the read repeats with the newly
    // reported size.
    while (result == ERROR_INSUFFICIENT_BUFFER) {
        buffer.assign(size, '\0');
        result = GetIfTable(reinterpret_cast<MIB_IFTABLE*>(buffer.data()), &size, FALSE);
    }
    if (result != NO_ERROR) raiseOSError("GetIfTable", result);
    const auto* table = reinterpret_cast<const MIB_IFTABLE*>(buffer.data());
    std::vector<InterfaceRow> rows;
    for (DWORD i = 0; i < table->dwNumEntries; ++i) {
        const MIB_IFROW& row = table->table[i];
        rows.push_back(interfaceRowOf(
            {row.dwPhysAddrLen, std::string(reinterpret_cast<const char*>(row.bPhysAddr), sizeof row.bPhysAddr)}));
    }
    return rows;
}

} // namespace varnolt::platform::win32

/*
 * Lists the machine's shares with their local paths by calling NetShareEnum at level 2 repeatedly,
 * carrying the resume handle forward while the call reports more data. Each call's buffer is freed
 * by NetBuffer at the end of its iteration, after the names and paths have been converted to ANSI.
 * Any other status raises EOSError.
 */
#include "platform/win32/WindowsApi.h"
#include <lm.h>

#include "platform/win32/SystemQueries.h"
#include "platform/win32/Win32Error.h"
#include "platform/win32/Win32Text.h"

namespace varnolt::platform::win32 {

namespace {

struct NetBuffer {
    void* data = nullptr;
    ~NetBuffer() {
        if (data != nullptr) NetApiBufferFree(data);
    }
};

} // namespace

std::vector<ShareEntry> readShares() {
    std::vector<ShareEntry> shares;
    DWORD resume = 0;
    NET_API_STATUS status = ERROR_MORE_DATA;
    while (status == ERROR_MORE_DATA) {
        NetBuffer buffer;
        DWORD read = 0, total = 0;
        status = NetShareEnum(nullptr, 2, reinterpret_cast<BYTE**>(&buffer.data), MAX_PREFERRED_LENGTH, &read, &total,
                              &resume);
        if (status != NERR_Success && status != ERROR_MORE_DATA) raiseOSError("NetShareEnum", status);
        const auto* entries = static_cast<const SHARE_INFO_2*>(buffer.data);
        for (DWORD i = 0; i < read; ++i)
            shares.push_back({wideToAnsi(entries[i].shi2_netname), wideToAnsi(entries[i].shi2_path)});
    }
    return shares;
}

} // namespace varnolt::platform::win32

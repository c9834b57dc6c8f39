// The disk resources of the network neighbourhood, as the 95/98/Me family's census lists the shares
// of its own machine among them. The walk goes from the network to its domains, their servers and
// their shares, and stops there.
#include <vector>
#include "platform/win32/WindowsApi.h"
#include <winnetwk.h>

#include "platform/win32/SystemQueries.h"
#include "platform/win32/Win32Error.h"

namespace varnolt::platform::win32 {

namespace {

constexpr int kDeepestLevel = 3; // network, domain, server, share

struct EnumHandle {
    HANDLE handle;
    ~EnumHandle() { WNetCloseEnum(handle); }
};

void walk(NETRESOURCEA* container, int level, std::vector<NetworkResource>& found) {
    HANDLE handle = nullptr;
    const DWORD opened = WNetOpenEnumA(RESOURCE_GLOBALNET, RESOURCETYPE_DISK, 0, container, &handle);
    if (opened != NO_ERROR) {
        if (container == nullptr) raiseOSError("WNetOpenEnumA", opened);
        return; // an unreachable domain or server is skipped
    }
    const EnumHandle closer{handle};
    std::vector<char> buffer(16384);
    for (;;) {
        DWORD count = static_cast<DWORD>(-1), size = static_cast<DWORD>(buffer.size());
        const DWORD result = WNetEnumResourceA(handle, &count, buffer.data(), &size);
        if (result == ERROR_NO_MORE_ITEMS) return;
        if (result == ERROR_MORE_DATA) {
            buffer.resize(size);
            continue;
        }
        if (result != NO_ERROR) {
            if (container == nullptr) raiseOSError("WNetEnumResourceA", result);
            return;
        }
        auto* entries = reinterpret_cast<NETRESOURCEA*>(buffer.data());
        for (DWORD i = 0; i < count; ++i) {
            NETRESOURCEA& entry = entries[i];
            if (entry.dwUsage & RESOURCEUSAGE_CONTAINER) {
                if (level < kDeepestLevel) walk(&entry, level + 1, found);
            } else if (entry.lpRemoteName != nullptr) {
                found.push_back({entry.lpLocalName != nullptr ? entry.lpLocalName : "", entry.lpRemoteName});
            }
        }
    }
}

} // namespace

std::vector<NetworkResource> readNetworkResources() {
    std::vector<NetworkResource> found;
    walk(nullptr, 0, found);
    return found;
}

} // namespace varnolt::platform::win32

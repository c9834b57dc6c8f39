/*
 * Asks the network provider for the user name of the current connection and returns it as text, or
 * nullopt when WNetGetUserA reports an error.
 */
#include "platform/win32/WindowsApi.h"
#include <winnetwk.h>

#include "platform/win32/SystemQueries.h"
#include "platform/win32/answers/BufferText.h"

namespace varnolt::platform::win32 {

std::optional<std::string> readNetworkUserName() {
    char user[256] = {};
    DWORD length = 254;
    if (WNetGetUserA(nullptr, user, &length) != NO_ERROR) return std::nullopt;
    return bufferText(user, sizeof user);
}

} // namespace varnolt::platform::win32

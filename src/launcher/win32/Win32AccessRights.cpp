/*
 * Answers the access-rights checks from the Windows security API. CurrentTokenGroups opens the
 * current token, reads its TOKEN_GROUPS record into a byte buffer and closes the token before it
 * copies each group's SID bytes and attributes. ServiceManagerOpensWithFullRights only tries to
 * open the service control manager with those rights and closes the handle again.
 */
#include "launcher/win32/Win32LauncherSystem.h"

#include <windows.h>

namespace varnolt::launcher::win32 {
namespace {

// The thread's own token when it impersonates, else the process's.
HANDLE openCurrentToken() {
    HANDLE token = nullptr;
    // This fails when the thread does not impersonate, so the process token is tried next.
    if (OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &token)) return token;
    if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return token;
    return nullptr;
}

std::optional<std::vector<BYTE>> readGroups(HANDLE token) {
    DWORD size = 0;
    // With no buffer the call fails but reports the size it needs; a size of zero means no record
    // can be read.
    GetTokenInformation(token, TokenGroups, nullptr, 0, &size);
    if (size == 0) return std::nullopt;
    std::vector<BYTE> buffer(size);
    if (!GetTokenInformation(token, TokenGroups, buffer.data(), size, &size)) return std::nullopt;
    return buffer;
}

TokenGroup toTokenGroup(const SID_AND_ATTRIBUTES& group) {
    const auto* bytes = static_cast<const std::uint8_t*>(group.Sid);
    // An invalid SID yields an empty byte vector instead of a length read from it.
    const DWORD length = IsValidSid(group.Sid) ? GetLengthSid(group.Sid) : 0;
    return {std::vector<std::uint8_t>(bytes, bytes + length), group.Attributes};
}

} // namespace

std::optional<std::vector<TokenGroup>> Win32AccessRights::CurrentTokenGroups() {
    const HANDLE token = openCurrentToken();
    if (token == nullptr) return std::nullopt;
    const auto buffer = readGroups(token);
    CloseHandle(token);
    if (!buffer) return std::nullopt;
    const auto* groups = reinterpret_cast<const TOKEN_GROUPS*>(buffer->data());
    std::vector<TokenGroup> result;
    for (DWORD i = 0; i < groups->GroupCount; ++i) result.push_back(toTokenGroup(groups->Groups[i]));
    return result;
}

bool Win32AccessRights::ServiceManagerOpensWithFullRights() {
    // Success depends on the caller being allowed read, write and execute access, so the handle is
    // only a probe.
    const SC_HANDLE manager = OpenSCManagerW(nullptr, nullptr, GENERIC_READ | GENERIC_WRITE | GENERIC_EXECUTE);
    if (manager == nullptr) return false;
    CloseServiceHandle(manager);
    return true;
}

} // namespace varnolt::launcher::win32

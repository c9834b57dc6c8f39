/*
 * Decides administrator rights from the token's groups first. It falls back to the service control
 * manager only when the groups cannot be read or hold no enabled, non-deny-only Administrators
 * entry.
 */
#include "launcher/IsAdministrator.h"

#include <algorithm>

namespace varnolt::launcher {
namespace {

constexpr std::uint8_t kSidRevision = 1;
constexpr std::uint8_t kNtAuthority = 5;
constexpr std::uint32_t kBuiltinDomainRid = 32;
constexpr std::uint32_t kAliasAdminsRid = 544;

void appendLittleEndian(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    // Writes the lowest byte first: 544 (0x220) gives 20 02 00 00.
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

bool grantsAdministratorRights(const TokenGroup& group, const std::vector<std::uint8_t>& administrators) {
    const bool enabled = (group.Attributes & kGroupEnabled) != 0;
    const bool denyOnly = (group.Attributes & kGroupUseForDenyOnly) != 0;
    return enabled && !denyOnly && group.Sid == administrators;
}

} // namespace

std::vector<std::uint8_t> BuiltinAdministratorsSid() {
    // Revision 1, two sub-authorities, then the six-byte identifier authority in big-endian order,
    // whose last byte is 5.
    std::vector<std::uint8_t> sid{kSidRevision, 2, 0, 0, 0, 0, 0, kNtAuthority};
    appendLittleEndian(sid, kBuiltinDomainRid);
    appendLittleEndian(sid, kAliasAdminsRid);
    return sid;
}

bool IsAdministrator(AccessRights& rights) {
    if (const auto groups = rights.CurrentTokenGroups()) {
        const auto administrators = BuiltinAdministratorsSid();
        const bool member = std::any_of(groups->begin(), groups->end(), [&](const TokenGroup& group) {
            return grantsAdministratorRights(group, administrators);
        });
        if (member) return true;
    }
    return rights.ServiceManagerOpensWithFullRights();
}

} // namespace varnolt::launcher

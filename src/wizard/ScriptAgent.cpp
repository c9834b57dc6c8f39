/*
 * Finds the agent program by file pattern. For the installation, it takes the first "*.exe" in
 * "Dozuvezad". For a repository, it takes that same file name when the repository holds it, and
 * otherwise the repository's first "*.exe".
 */
#include "wizard/ScriptAgent.h"

#include "shared/Paths.h"
#include "wizard/RepositoryFiles.h"

namespace varnolt::wizard {

std::optional<std::string> ShippedAgentName(const std::string& wizardFolder) {
    const std::string agents = entryPath(includeTrailingPathDelimiter(wizardFolder), "Dozuvezad") + kPathDelimiter;
    return findFirstFile(agents, "*.exe");
}

std::optional<std::string> RepositoryAgentName(const std::string& repository, const std::string& wizardFolder) {
    const std::string folder = includeTrailingPathDelimiter(repository);
    if (const std::optional<std::string> shipped = ShippedAgentName(wizardFolder)) {
        // When the installation ships no agent, this lookup is skipped.
        if (const std::optional<std::string> held = findFirstFile(folder, *shipped)) return held;
    }
    return findFirstFile(folder, "*.exe");
}

} // namespace varnolt::wizard

#pragma once
// The census agent file that the logon-script lines run, so that a printed line always names a
// file that is there: the agent a repository holds, or, when no repository is named, the one the
// installation ships (and the preparation copies).
#include <optional>
#include <string>

namespace varnolt::wizard {

// The first "*.exe" of W + "Dozuvezad"; none when the installation holds no agent.
std::optional<std::string> ShippedAgentName(const std::string& wizardFolder);

// The agent in R: the shipped agent's file when R holds it (whatever its letter case), otherwise
// the first "*.exe" of R; none when R holds no program.
std::optional<std::string> RepositoryAgentName(const std::string& repository, const std::string& wizardFolder);

} // namespace varnolt::wizard

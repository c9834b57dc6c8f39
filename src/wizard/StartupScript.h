#pragma once
// The logon-script lines that run the census agent on every workstation. A pure function of the
// choices made on the script page: nothing is trimmed, checked or escaped.
#include <string>
#include <vector>

namespace varnolt::wizard {

struct ScriptChoices {
    int languageCode = 0;          // 0 French agent (Dozuvezad.exe), 1 English agent (Censagent.exe)
    std::string agentName;         // the agent file the lines run; empty: the language's build name
    bool throughShare = true;      // rbShare checked; otherwise rbMap
    std::string server;            // eServeur
    std::string share;             // eShare
    std::string mappedPath;        // eMap
    bool uniqueNames = true;       // rbUnique checked; otherwise rbPasUnique
    bool optimise = false;         // cbOptimiser
};

// The agent's file name that the workstation runs for the given language code.
std::string ScriptAgentName(int languageCode);
// The repository as the workstation sees it, always ending with a backslash.
std::string ScriptRepositoryPath(const ScriptChoices& choices);
// The lines of memoScript: one line, or three with the optimisation.
std::vector<std::string> BuildScript(const ScriptChoices& choices);

} // namespace varnolt::wizard

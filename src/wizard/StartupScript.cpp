/*
 * Builds the workstation's logon-script lines from the choices on the script page, with the
 * repository path always ending in a backslash.
 */
#include "wizard/StartupScript.h"

#include "shared/Paths.h"

namespace varnolt::wizard {

std::string ScriptAgentName(int languageCode) {
    return languageCode == 1 ? "Censagent.exe" : "Dozuvezad.exe";
}

std::string ScriptRepositoryPath(const ScriptChoices& choices) {
    // Server "srv" and share "inv" give "\\srv\inv\".
    if (choices.throughShare) return "\\\\" + choices.server + "\\" + choices.share + "\\";
    return includeTrailingBackslash(choices.mappedPath);
}

std::vector<std::string> BuildScript(const ScriptChoices& choices) {
    const std::string agent = choices.agentName.empty() ? ScriptAgentName(choices.languageCode) : choices.agentName;
    const std::string repository = ScriptRepositoryPath(choices);
    const std::string macSwitch = choices.uniqueNames ? "" : " /Mac ";
    if (!choices.optimise) return {"\"" + repository + agent + "\"" + macSwitch};
    return {
        "SET COPYCMD=/Y",
        "XCOPY \"" + repository + agent + "\" \"c:\\\" /D",
        "c:\\" + agent + " " + macSwitch + "\"" + repository + "\"",
    };
}

} // namespace varnolt::wizard

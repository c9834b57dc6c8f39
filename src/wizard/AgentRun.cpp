#include "wizard/AgentRun.h"

#include "shared/Errors.h"
#include "shared/host/HostProcesses.h"
#include "wizard/RepositoryFiles.h"

namespace varnolt::wizard {

std::vector<std::string> agentArguments(const std::string& outputFolder, bool macMode) {
    if (macMode) return {"/Mac", outputFolder};
    return {outputFolder};
}

// The host layer's detached start: the agent belongs to nobody that waits and leaves no zombie
// behind however long the wizard stays open.
void startAgentDetached(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    try {
        host::StartDetached(argv);
    } catch (const EOSError& failure) {
        throw EOSError("The census agent " + displayPath(program) + " could not be started: " + failure.message());
    }
}

} // namespace varnolt::wizard

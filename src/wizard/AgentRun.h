#pragma once
// Starts the census agent once, detached from the wizard: a child process started from an
// argument vector (no shell), in a session of its own, that the wizard neither waits for nor
// hears from again. It runs by itself and writes this computer's inventory file; whatever it
// does afterwards (a long census, a failure, an exit code) does not concern the caller.
#include <string>
#include <vector>

namespace varnolt::wizard {

// The agent's arguments for the repository: "/Mac" first when workstation names may repeat, then
// the output folder.
std::vector<std::string> agentArguments(const std::string& outputFolder, bool macMode);

// Returns once the program has been started. An EOSError says why it could not be started (the
// file is missing or cannot be run, no process could be made).
void startAgentDetached(const std::string& program, const std::vector<std::string>& arguments);

} // namespace varnolt::wizard

#pragma once
// Runs the census agent once, as a child process started from an argument vector (no shell), and
// waits for it within a bound. Every way it can go wrong ends in an EOSError that says what
// happened: it could not start, it was stopped by a signal, it ended with a non-zero exit code, or
// it was still running when the bound was reached (it is then killed).
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace varnolt::wizard {

struct AgentRunRequest {
    std::string program;                   // the agent executable
    std::vector<std::string> arguments;    // argv[1..]
    std::chrono::milliseconds timeout{std::chrono::seconds(120)};
    std::function<void()> whileWaiting;    // called between polls (the window keeps painting)
};

// The agent's arguments for the repository: "/Mac" first when workstation names may repeat, then
// the output folder.
std::vector<std::string> agentArguments(const std::string& outputFolder, bool macMode);

void runAgentOnce(const AgentRunRequest& request);

} // namespace varnolt::wizard

#pragma once
// The agent's own files in its output directory (host paths), named the Windows way: a name finds
// the file whatever its letter case.
#include <string>

namespace varnolt::agent {

// True when a regular file answers to `path`, whatever its letter case.
bool AgentFileExists(const std::string& path);

// Deletes the file that answers to `path`, whatever its letter case, if there is one. Folders are
// left alone and a failure to delete is ignored, as the agent's deletions of old files are.
void DeleteAgentFile(const std::string& path);

} // namespace varnolt::agent

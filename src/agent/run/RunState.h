#pragma once
// The agent's run state: who it is, where it writes, under which name.
#include <string>

#include "agent/run/FileBaseName.h"

namespace varnolt::agent {

struct RunState {
    std::string WorkstationName;  // computer name; section of every error record
    std::string FileBaseName;     // workstation name, or the first MAC address in MAC mode (safe form)
    std::string OutputDirectory;  // always ends with a path delimiter
    std::string VersionStamp;     // "2700" for file version 2.7.0.0; empty without version resource
    bool MacMode = false;
    bool LogReset = false;        // the previous run's log is already deleted
    bool NtFamily = true;         // decided once at start-up from the platform identifier

    std::string RunLogPath() const { return OutputDirectory + FileBaseName + ".log"; }
    std::string WorkstationLogPath() const {
        return OutputDirectory + SafeFileBaseName(WorkstationName).value_or(FileBaseName) + ".log";
    }
    std::string InventoryPath() const { return OutputDirectory + FileBaseName + ".inv"; }
};

} // namespace varnolt::agent

#pragma once
// What every census step works with: the platform, the pack, the census record, the run state,
// and the guard that turns a step's failure into an error record.
#include <functional>
#include <string>

#include "agent/inventory/CensusRecord.h"
#include "agent/run/RunState.h"
#include "platform/Platform.h"
#include "platform/SystemInfo.h"

namespace varnolt::agent {

// The census record and its lists are the inventory file format's; the census names them here.
using inventory::CensusRecord;
using inventory::TextList;

class CensusContext {
public:
    CensusContext(platform::Platform& platform, platform::TSystemInfo& pack, CensusRecord& record, RunState& run)
        : Platform(platform), Pack(pack), Record(record), Run(run) {}

    platform::Platform& Platform;
    platform::TSystemInfo& Pack;
    CensusRecord& Record;
    RunState& Run;

    bool IsNtFamily() const { return Run.NtFamily; }

    // Runs `step`; when it raises, adds the record `key` with the value version stamp + the key's
    // message + " " + the failure's message + " Exception Class = " + its class name to the run's
    // log, and returns normally. A record that the log cannot take goes to the standard error stream:
    // the census goes on and its inventory file is still written. True when the step ended without
    // failing.
    bool Guarded(const std::string& key, const std::function<void()>& step);
    // As Guarded, with a message of the caller's (the OS details items build theirs).
    bool GuardedWithMessage(const std::string& key, const std::string& message, const std::function<void()>& step);

    // Adds a record to the run's log (output directory + file base name + ".log"), or to the standard
    // error stream when the log cannot take it.
    void AddRunLogRecord(const std::string& key, const std::string& value);
    // Adds a record to the log named after the workstation name (differs from the run's log in MAC
    // mode), or to the standard error stream when the log cannot take it; the two probes that write
    // their own records use it.
    void AddWorkstationLogRecord(const std::string& key, const std::string& value);
};

} // namespace varnolt::agent

/*
 * Runs each census step under a guard: GuardedWithMessage catches anything the step throws,
 * describes it and writes one record through AddErrorRecordOrReport, so a failed step gives false
 * instead of ending the run. Guarded takes its message from StepMessage, so an unknown key gives
 * an empty message.
 */
#include "agent/run/CensusContext.h"

#include <exception>

#include "agent/run/ErrorLog.h"
#include "agent/run/StepMessages.h"
#include "shared/Errors.h"

namespace varnolt::agent {

bool CensusContext::Guarded(const std::string& key, const std::function<void()>& step) {
    return GuardedWithMessage(key, std::string(StepMessage(key)), step);
}

bool CensusContext::GuardedWithMessage(const std::string& key, const std::string& message,
                                       const std::function<void()>& step) {
    std::exception_ptr failure;
    try {
        step();
        return true;
    } catch (...) {
        // Only the exception is kept here; it is described and logged after the handler has
        // closed.
        failure = std::current_exception();
    }
    const FailureDescription described = describeFailure(failure);
    AddRunLogRecord(key, FormatFailureRecord(Run.VersionStamp, message, described.message, described.className));
    return false;
}

void CensusContext::AddRunLogRecord(const std::string& key, const std::string& value) {
    AddErrorRecordOrReport(Run.RunLogPath(), Run.WorkstationName, key, value);
}

void CensusContext::AddWorkstationLogRecord(const std::string& key, const std::string& value) {
    AddErrorRecordOrReport(Run.WorkstationLogPath(), Run.WorkstationName, key, value);
}

} // namespace varnolt::agent

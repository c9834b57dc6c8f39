#include "agent/CensusContext.h"

#include <exception>

#include "agent/ErrorLog.h"
#include "agent/StepMessages.h"
#include "shared/Errors.h"

namespace varnolt::agent {

void CensusContext::Guarded(const std::string& key, const std::function<void()>& step) {
    GuardedWithMessage(key, std::string(StepMessage(key)), step);
}

void CensusContext::GuardedWithMessage(const std::string& key, const std::string& message,
                                       const std::function<void()>& step) {
    std::exception_ptr failure;
    try {
        step();
        return;
    } catch (...) {
        failure = std::current_exception();
    }
    const FailureDescription described = describeFailure(failure);
    AddRunLogRecord(key, FormatFailureRecord(Run.VersionStamp, message, described.message, described.className));
}

void CensusContext::AddRunLogRecord(const std::string& key, const std::string& value) {
    AddErrorRecordOrReport(Run.RunLogPath(), Run.WorkstationName, key, value);
}

void CensusContext::AddWorkstationLogRecord(const std::string& key, const std::string& value) {
    AddErrorRecordOrReport(Run.WorkstationLogPath(), Run.WorkstationName, key, value);
}

} // namespace varnolt::agent

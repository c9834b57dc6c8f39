/*
 * Writes error records to the INI log, one open and update per record, and formats the value of a
 * failed step's record. The reporting variant catches any failure of that write and prints the
 * record with the reason to standard error instead.
 */
#include "agent/run/ErrorLog.h"

#include <cstdio>
#include <exception>

#include "shared/Errors.h"
#include "shared/uMyIniFiles.h"

namespace varnolt::agent {

void AddErrorRecord(const std::string& logPath, const std::string& section, const std::string& key,
                    const std::string& value) {
    TMemIniFile log(logPath);
    log.WriteString(section, key, value);
    // Writing out per record is what keeps earlier records on disk when a later step fails.
    log.UpdateFile();
}

bool AddErrorRecordOrReport(const std::string& logPath, const std::string& section, const std::string& key,
                            const std::string& value) {
    try {
        AddErrorRecord(logPath, section, key, value);
        return true;
    } catch (...) {
        const FailureDescription lost = describeFailure(std::current_exception());
        std::fprintf(stderr, "%s=%s (the error log %s could not be written: %s)\n", key.c_str(), value.c_str(),
                     logPath.c_str(), lost.message.c_str());
        return false;
    }
}

std::string FormatFailureRecord(const std::string& versionStamp, const std::string& message,
                                const std::string& failureMessage, const std::string& className) {
    // The message already begins with a blank, so the stamp and message are joined with no
    // separator of their own.
    return versionStamp + message + " " + failureMessage + " Exception Class = " + className;
}

} // namespace varnolt::agent

#pragma once
// The agent's error log: an INI file with one section named after the workstation and one entry
// per failed step. Every record is its own open, write, update and close, so the records written
// before a later failure are already on disk.
#include <string>

namespace varnolt::agent {

// Writes key=value into `section` of the log file at `logPath` (found whatever its letter case).
// Failures to open or write the file propagate.
void AddErrorRecord(const std::string& logPath, const std::string& section, const std::string& key,
                    const std::string& value);

// As AddErrorRecord; when the log cannot take the record (a previous log the user may not rewrite,
// a full disk), writes it with the reason to the standard error stream, the last place left, and
// returns false. The census goes on either way.
bool AddErrorRecordOrReport(const std::string& logPath, const std::string& section, const std::string& key,
                            const std::string& value);

// The value of a record: stamp + message + " " + failure message + " Exception Class = " + class.
std::string FormatFailureRecord(const std::string& versionStamp, const std::string& message,
                                const std::string& failureMessage, const std::string& className);

} // namespace varnolt::agent

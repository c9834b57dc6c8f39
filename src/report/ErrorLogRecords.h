#pragma once
// The records of a workstation's error log (the INI file "<name>.log" that the agent leaves beside
// its inventory file when a census step failed).
#include <string>
#include <vector>

#include "report/ReportTypes.h"

namespace varnolt::report {

struct ErrorLogContent {
    std::string Workstation; // the section's name: the workstation name
    std::vector<ErrorRecord> Records;
};

// Reads the log file. Raises EFOpenError when the file cannot be read.
ErrorLogContent ReadErrorLog(const std::string& path);

} // namespace varnolt::report

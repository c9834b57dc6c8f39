#pragma once
// invreport's command line.
#include <optional>
#include <string>
#include <vector>

#include "report/ReportTexts.h"
#include "report/ReportTypes.h"

namespace varnolt::invreport {

struct ReportOptions {
    std::vector<std::string> Folders;
    std::string HtmlFile;
    std::string CsvFolder;
    std::string JsonFile; // "-": standard output
    report::ReportLanguage Language = report::ReportLanguage::French;
    report::Thresholds Limits;
    std::optional<report::DayNumber> Date; // the day the ages count to; today when absent
    bool Quiet = false;
    bool Help = false;
};

// Parses the arguments (without the program name); false with `error` set on a wrong command line.
bool ParseReportCommandLine(const std::vector<std::string>& args, ReportOptions& options, std::string& error);

extern const char* const kReportUsage;

} // namespace varnolt::invreport

/*
 * Turns invreport's arguments into ReportOptions. Arguments are read left to right. "--quiet" is a
 * flag, "-h" or "--help" ends parsing at once, any other word starting with "--" takes the next
 * argument as its value, and everything else is a repository folder. The first bad option stops
 * parsing with a message in `error`. After the loop the parser requires at least one folder and at
 * least one output.
 */
#include "ReportCommandLine.h"

#include "report/Dates.h"
#include "report/InventoryFacts.h"

namespace varnolt::invreport {

const char* const kReportUsage =
    "usage: invreport [--html FILE] [--csv FOLDER] [--json FILE|-] [--lang fr|en]\n"
    "                 [--definitions-days N] [--unchanged-days N] [--date YYYY-MM-DD] [--quiet]\n"
    "                 REPOSITORY...\n"
    "Reads every inventory file (*.inv), error log (*.log) and the NetDB comments and groups of each\n"
    "repository folder (several folders: one report with a site per folder) and writes:\n"
    "  --html FILE         one self-contained page (overview, machines, software, problems)\n"
    "  --csv FOLDER        machines.csv, software.csv, installations.csv, problems.csv (UTF-8)\n"
    "  --json FILE         one JSON document (\"-\": standard output)\n"
    "  --lang fr|en        language of the page and the CSV headings (default fr)\n"
    "  --definitions-days  antivirus definitions older than N days are a problem (default 30)\n"
    "  --unchanged-days    inventory files unchanged for more than N days are a problem (default 90)\n"
    "  --date              the day that ages are counted to (default today)\n"
    "  --quiet             no progress on standard error\n"
    "Nothing is written into the repositories. Exit codes: 0 report written, 1 nothing could be\n"
    "read, 2 wrong command line or an output that cannot be written.\n";

namespace {

bool readDays(const std::string& option, const std::string& value, int& days, std::string& error) {
    const auto number = report::WholeNumber(value);
    // The upper bound keeps the cast to int below in range. "abc", "-5" and "100001" are all
    // rejected with the same message.
    if (!number || *number < 0 || *number > 100000) return (error = option + " takes a number of days"), false;
    days = static_cast<int>(*number);
    return true;
}

bool readOption(const std::string& option, const std::string& value, ReportOptions& options, std::string& error) {
    // Output paths are taken as given; whether they can be written is only found out when the
    // report is written. A repeated option overwrites the earlier value.
    if (option == "--html") options.HtmlFile = value;
    else if (option == "--csv") options.CsvFolder = value;
    else if (option == "--json") options.JsonFile = value;
    else if (option == "--lang") {
        if (value != "fr" && value != "en") return (error = "--lang takes fr or en"), false;
        // Only these two exact spellings are accepted, so "EN" or "english" fails.
        options.Language = value == "en" ? report::ReportLanguage::English : report::ReportLanguage::French;
    } else if (option == "--definitions-days") return readDays(option, value, options.Limits.DefinitionsMaxAgeDays, error);
    else if (option == "--unchanged-days") return readDays(option, value, options.Limits.UnchangedMaxDays, error);
    else if (option == "--date") {
        // The optional is stored before the check. A parse failure leaves it empty, but the false
        // return stops the run anyway.
        options.Date = report::ParseDate(value);
        if (!options.Date) return (error = "--date takes a date as YYYY-MM-DD"), false;
    } else return (error = "unknown option " + option), false;
    return true;
}

} // namespace

bool ParseReportCommandLine(const std::vector<std::string>& args, ReportOptions& options, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Help wins over everything after it: the folder and output checks below are skipped. An
        // error in an argument before it has already returned false.
        if (arg == "-h" || arg == "--help") {
            options.Help = true;
            return true;
        }
        if (arg == "--quiet") {
            options.Quiet = true;
        } else if (arg.rfind("--", 0) == 0) {
            if (i + 1 >= args.size()) return (error = arg + " needs a value"), false;
            // The value is taken as it stands, even if it looks like another option. For example,
            // "--html --quiet" writes the page to a file named "--quiet".
            if (!readOption(arg, args[++i], options, error)) return false;
        } else {
            options.Folders.push_back(arg);
        }
    }
    // These checks run only after every argument is read, so options and folders may come in any
    // order.
    if (options.Folders.empty()) return (error = "name at least one repository folder"), false;
    if (options.HtmlFile.empty() && options.CsvFolder.empty() && options.JsonFile.empty())
        return (error = "choose at least one output: --html, --csv or --json"), false;
    return true;
}

} // namespace varnolt::invreport

#pragma once
// The report as CSV files in a folder: machines.csv (one row per machine), software.csv (one row
// per title with its number of machines), installations.csv (one row per title on a machine) and
// problems.csv (one row per problem). UTF-8 with a byte-order mark, CR LF line ends, and the
// separator that spreadsheets of the language expect (";" in French, "," in English).
#include <memory>
#include <string>

#include "report/OutputFile.h"
#include "report/ReportSink.h"
#include "report/ReportSummary.h"
#include "report/ReportTexts.h"

namespace varnolt::report {

class CsvReport : public ReportSink {
public:
    CsvReport(std::string folder, const ReportTexts& texts);
    void Begin(const ReportContext& context) override;
    void AddMachine(const Machine& machine, const MachineProblems& problems) override;
    void AddDamaged(const DamagedFile& file) override;
    void AddOrphanLog(const OrphanLog& log) override;
    void Finish(const ReportSummary& summary) override;

private:
    std::unique_ptr<OutputFile> open(const char* name);
    void row(OutputFile& file, const std::vector<std::string>& cells);
    std::vector<std::string> headings(std::initializer_list<const char*> keys) const;
    void problem(const std::string& site, const std::string& nameUtf8, std::string_view kind, const std::string& detailUtf8);

    std::string folder_;
    const ReportTexts& texts_;
    char separator_;
    ReportContext context_;
    std::unique_ptr<OutputFile> machines_;
    std::unique_ptr<OutputFile> installations_;
    std::unique_ptr<OutputFile> problems_;
};

// One CSV cell: quoted when it holds the separator, a quote or a line break. A text that a
// spreadsheet would take for a formula (beginning with =, +, - or @) is prefixed with an apostrophe.
std::string CsvCell(std::string_view utf8, char separator, bool isText = true);

} // namespace varnolt::report

#pragma once
// The report as one JSON document (UTF-8), written as the machines are read:
//   {"schemaVersion": 1, "generatedAt", "reportDate", "thresholds": {...}, "sites": [...],
//    "machines": [...], "damagedFiles": [...], "logsWithoutInventory": [...], "summary": {...},
//    "software": [{"title", "machineCount"}]}
// Units are part of the member names ("ramMB", "definitionsAgeDays"); a figure the inventory does
// not give is null.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "report/OutputFile.h"
#include "report/ReportSink.h"
#include "report/ReportSummary.h"
#include "report/ReportTexts.h"

namespace varnolt::report {

inline constexpr int kJsonSchemaVersion = 1;

class JsonReport : public ReportSink {
public:
    // `path` "-" writes to standard output.
    explicit JsonReport(std::string path);
    void Begin(const ReportContext& context) override;
    void AddMachine(const Machine& machine, const MachineProblems& problems) override;
    void AddDamaged(const DamagedFile& file) override;
    void AddOrphanLog(const OrphanLog& log) override;
    void Finish(const ReportSummary& summary) override;

private:
    std::string path_;
    std::unique_ptr<OutputFile> out_;
    bool firstMachine_ = true;
    // Damaged files and orphan logs are few; they follow the machines in the document.
    nlohmann::ordered_json damaged_ = nlohmann::ordered_json::array();
    nlohmann::ordered_json orphans_ = nlohmann::ordered_json::array();
};

// The machine's member of "machines" as JSON text (also the page's line for the machine, which
// shows the same facts; "<" is escaped, so the text can stand in the page's script element).
std::string MachineJsonText(const Machine& machine, const MachineProblems& problems);
// A damaged file as {"site", "file", "reason"}.
nlohmann::ordered_json DamagedFileJson(const DamagedFile& file);
// A log without inventory as {"site", "name", "errorRecords": [{"key", "text"}...]}.
nlohmann::ordered_json OrphanLogJson(const OrphanLog& log);
// A distribution as [{"fromX", "toX", "machines"}...] with `unit` naming X ("MB", "Percent").
nlohmann::ordered_json DistributionJson(const Distribution& distribution, const std::string& unit);
// Dumps as compact UTF-8; bytes that are not UTF-8 are replaced.
std::string DumpJson(const nlohmann::ordered_json& value);

} // namespace varnolt::report

#pragma once
// The report as one self-contained page: the style sheet, the script and the data are all inside
// the file, which needs no network and no file beside it. The machines are written as the reader
// hands them over, one JSON line each, so the page is written in one pass; the script draws the
// overview, the tables and the charts when the page opens.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "report/OutputFile.h"
#include "report/ReportSink.h"
#include "report/ReportSummary.h"
#include "report/ReportTexts.h"

namespace varnolt::report {

class HtmlReport : public ReportSink {
public:
    HtmlReport(std::string path, const ReportTexts& texts);
    void Begin(const ReportContext& context) override;
    void AddMachine(const Machine& machine, const MachineProblems& problems) override;
    void AddDamaged(const DamagedFile& file) override;
    void AddOrphanLog(const OrphanLog& log) override;
    void Finish(const ReportSummary& summary) override;

private:
    std::string path_;
    const ReportTexts& texts_;
    std::unique_ptr<OutputFile> out_;
    nlohmann::ordered_json damaged_ = nlohmann::ordered_json::array();
    nlohmann::ordered_json orphans_ = nlohmann::ordered_json::array();
};

// JSON made safe inside a <script> element: every "<" is written as \u003c, so no "</script>" or
// "<!--" in a text can end or change the element.
std::string ScriptSafeJson(const nlohmann::ordered_json& value);

} // namespace varnolt::report

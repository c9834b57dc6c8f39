/*
 * Writes the report as one HTML page in a single pass. Begin writes the head, the style and two
 * JSON scripts holding the language texts and the report context, then opens a text/plain script
 * element. AddMachine appends one machine line to that element, while damaged files and orphan
 * logs are only collected. Finish closes the machines element, writes the summary with the
 * collected lists as a JSON script, appends the page script and closes the file. Machine lines
 * come from MachineJsonText, shared with the JSON report, so both outputs describe a machine the
 * same way.
 */
#include "report/HtmlReport.h"

#include "report/Dates.h"
#include "report/HostText.h"
#include "report/JsonReport.h"
#include "report/PageAssets.h"
#include "shared/Cp1252.h"

namespace varnolt::report {
namespace {
using Json = nlohmann::ordered_json;

// Used for the title, which sits in element content; single quotes pass through unchanged.
std::string escapeHtml(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// Keys and Counts are read at the same index, so Counts must have at least as many entries as
// Keys.
Json distributionRows(const Distribution& distribution) {
    Json rows = Json::array();
    for (std::size_t i = 0; i < distribution.Keys.size(); ++i)
        rows.push_back({{"key", distribution.Keys[i]}, {"count", distribution.Counts[i]}});
    return rows;
}

// OS labels are inventory text, converted from Windows-1252, and come out in the map's key order.
Json osRows(const std::map<std::string, std::int64_t>& counts) {
    Json rows = Json::array();
    for (const auto& [label, count] : counts) rows.push_back({{"label", ansiToUtf8(label)}, {"count", count}});
    return rows;
}

} // namespace

std::string ScriptSafeJson(const Json& value) {
    const std::string dumped = DumpJson(value);
    std::string safe;
    safe.reserve(dumped.size());
    for (const char c : dumped) {
        if (c == '<')
            safe += "\\u003c";
        else
            safe += c;
    }
    return safe;
}

HtmlReport::HtmlReport(std::string path, const ReportTexts& texts) : path_(std::move(path)), texts_(texts) {}

// Every text of the language goes into the page, not only the title used here, keyed as in
// ReportTexts.
void HtmlReport::Begin(const ReportContext& context) {
    out_ = std::make_unique<OutputFile>(path_);
    Json textTable = Json::object();
    for (const auto& [key, text] : texts_.All()) textTable[std::string(key)] = text;
    Json sites = Json::array();
    // Site names are host texts and may need the Windows-1252 fallback.
    for (const std::string& site : context.Sites) sites.push_back(HostTextToUtf8(site));
    const Json contextJson{{"generatedAt", IsoDateTime(context.GeneratedSeconds)},
                           {"reportDate", IsoDate(context.Today)},
                           {"definitionsMaxAgeDays", context.Limits.DefinitionsMaxAgeDays},
                           {"unchangedMaxDays", context.Limits.UnchangedMaxDays},
                           {"sites", std::move(sites)}};
    *out_ << "<!DOCTYPE html>\n<html lang=\"" << texts_.Code() << "\">\n<head>\n<meta charset=\"utf-8\">\n"
          << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
          << "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
             "style-src 'unsafe-inline'; script-src 'unsafe-inline'; img-src data:\">\n"
          << "<title>" << escapeHtml(texts_.Text("title")) << "</title>\n<style>\n" << kPageStyle << "</style>\n"
          << "</head>\n<body>\n<div id=\"app\"></div>\n"
          << "<script type=\"application/json\" id=\"texts\">" << ScriptSafeJson(textTable) << "</script>\n"
          << "<script type=\"application/json\" id=\"context\">" << ScriptSafeJson(contextJson) << "</script>\n"
          << "<script type=\"text/plain\" id=\"machines\">\n";
}

// Each machine is written as soon as it arrives and followed by a newline; no machine is kept in
// memory.
void HtmlReport::AddMachine(const Machine& machine, const MachineProblems& problems) {
    *out_ << MachineJsonText(machine, problems) << "\n";
}

// Kept until Finish because they belong to the summary, which can only follow the machines
// element.
void HtmlReport::AddDamaged(const DamagedFile& file) { damaged_.push_back(DamagedFileJson(file)); }

void HtmlReport::AddOrphanLog(const OrphanLog& log) { orphans_.push_back(OrphanLogJson(log)); }

// Finish must run once, after Begin, since it closes the element Begin left open. Distributions go
// out as key and count rows, not as the JSON report's bounded buckets.
void HtmlReport::Finish(const ReportSummary& summary) {
    const Json summaryJson{{"machineCount", summary.Machines()},
                           {"damagedFileCount", summary.DamagedFiles()},
                           {"titleCount", summary.SoftwareTitles().size()},
                           {"operatingSystems", osRows(summary.OperatingSystems())},
                           {"ram", distributionRows(summary.Ram())},
                           {"diskTotal", distributionRows(summary.DiskTotal())},
                           {"diskFree", distributionRows(summary.DiskFree())},
                           {"antivirus", distributionRows(summary.Antivirus())},
                           {"failures", distributionRows(summary.Failures())},
                           {"damagedFiles", damaged_},
                           {"logsWithoutInventory", orphans_}};
    *out_ << "</script>\n<script type=\"application/json\" id=\"summary\">" << ScriptSafeJson(summaryJson)
          << "</script>\n<script>\n" << kPageScript << "</script>\n</body>\n</html>\n";
    out_->Close();
}

} // namespace varnolt::report

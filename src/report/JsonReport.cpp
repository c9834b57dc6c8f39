/*
 * Writes the report as one JSON document, streamed. Begin writes the head object without its
 * closing brace and opens the machines array, each AddMachine appends one machine object, and
 * Finish closes the array and adds the damaged files, logs without inventory, summary and software
 * counts before the last brace. Machine objects come from MachineJsonText, which HtmlReport also
 * uses; the smaller objects use ordered_json, so keys keep their insertion order. Inventory texts
 * are converted from Windows-1252 and site and file names go through HostTextToUtf8.
 */
#include "report/JsonReport.h"

#include "report/Dates.h"
#include "report/HostText.h"
#include "report/JsonText.h"
#include "shared/Cp1252.h"

namespace varnolt::report {
namespace {
using Json = nlohmann::ordered_json;

// For inventory strings, which are Windows-1252.
Json text(const std::string& ansi) { return ansiToUtf8(ansi); }

Json errorRecords(const std::vector<ErrorRecord>& records) {
    Json array = Json::array();
    for (const ErrorRecord& record : records) array.push_back({{"key", text(record.Key)}, {"text", text(record.Text)}});
    return array;
}

// Names are added in a fixed order, the same order in which CsvReport writes its problem rows.
std::vector<const char*> problemNames(const MachineProblems& problems) {
    std::vector<const char*> names;
    if (problems.NoAntivirus()) names.push_back("noAntivirus");
    if (problems.OutdatedDefinitions()) names.push_back("outdatedDefinitions");
    if (problems.Unchanged) names.push_back("inventoryUnchanged");
    if (problems.ErrorRecords) names.push_back("errorRecords");
    return names;
}

// None, and any value outside the enum, gives "none".
const char* stateName(AntivirusState state) {
    switch (state) {
    case AntivirusState::Current: return "current";
    case AntivirusState::Outdated: return "outdated";
    case AntivirusState::AgeUnknown: return "ageUnknown";
    case AntivirusState::None: break;
    }
    return "none";
}

// hostText picks the converter: site names may already be UTF-8, OS names and titles are inventory
// text.
Json namedCounts(const std::map<std::string, std::int64_t>& counts, const char* nameMember, bool hostText) {
    Json array = Json::array();
    for (const auto& [name, count] : counts)
        array.push_back({{nameMember, hostText ? HostTextToUtf8(name) : ansiToUtf8(name)}, {"machineCount", count}});
    return array;
}

} // namespace

// Built with JsonText straight into a string, key by key in the order below, with no intermediate
// JSON tree.
std::string MachineJsonText(const Machine& m, const MachineProblems& problems) {
    JsonText json;
    json.BeginObject();
    json.Key("site").Utf8(HostTextToUtf8(m.Site));
    json.Key("file").Utf8(HostTextToUtf8(m.FileName));
    json.Key("name").Ansi(m.Name);
    json.Key("user").Ansi(m.User);
    json.Key("os").Ansi(m.OsName);
    json.Key("servicePack").Ansi(m.ServicePack);
    json.Key("cpu").Ansi(m.Cpu);
    json.Key("cpuSpeedMHz").Number(m.CpuSpeedMHz);
    json.Key("ramMB").Number(m.RamMB);
    json.Key("diskTotalMB").Number(m.DiskTotalMB);
    json.Key("diskFreeMB").Number(m.DiskFreeMB);
    json.Key("ipAddresses").AnsiList(m.IPAddresses);
    json.Key("macAddresses").AnsiList(m.MACAddresses);
    json.Key("inventoryChanged").Utf8(IsoDateTime(m.ChangedSeconds));
    json.Key("inventoryAgeDays").Number(problems.UnchangedDays);
    json.Key("antivirus").BeginObject();
    json.Key("product").Ansi(m.Antivirus.Product);
    json.Key("state").Utf8(stateName(problems.Antivirus));
    // The key is written alone and the branch writes its value: an ISO date, or null when no
    // definitions date was found.
    json.Key("definitionsDate");
    if (m.Antivirus.Definitions) json.Utf8(IsoDate(*m.Antivirus.Definitions)); else json.Null();
    json.Key("definitionsAgeDays").Number(problems.DefinitionsAgeDays);
    json.EndObject();
    json.Key("errorRecords").BeginArray();
    for (const ErrorRecord& record : m.Errors) json.BeginObject().Key("key").Ansi(record.Key).Key("text").Ansi(record.Text).EndObject();
    json.EndArray();
    json.Key("comment").Ansi(m.Comment);
    json.Key("group").Ansi(m.Group);
    json.Key("problems").BeginArray();
    for (const char* name : problemNames(problems)) json.Utf8(name);
    json.EndArray();
    json.Key("blocks").BeginArray();
    // Every block goes out as a list of its lines, in block order, so the whole inventory travels
    // with the machine.
    for (const TextList& block : m.Blocks) json.AnsiList(block);
    json.EndArray();
    json.EndObject();
    return json.Text();
}

// Counts holds one bucket per interval of the bounds, then any unknown buckets. With Bounds {512,
// 1024} and unit "MB", index 0 gets toMB 512, index 1 fromMB 512 and toMB 1024, index 2 fromMB
// 1024, and any index from 3 on is marked unknown.
Json DistributionJson(const Distribution& distribution, const std::string& unit) {
    Json buckets = Json::array();
    const std::size_t known = distribution.Bounds.size() + 1;
    for (std::size_t i = 0; i < distribution.Counts.size(); ++i) {
        Json bucket = Json::object();
        if (i >= known) {
            bucket["unknown"] = true;
        } else {
            if (i > 0) bucket["from" + unit] = distribution.Bounds[i - 1];
            if (i < distribution.Bounds.size()) bucket["to" + unit] = distribution.Bounds[i];
        }
        bucket["machineCount"] = distribution.Counts[i];
        buckets.push_back(std::move(bucket));
    }
    return buckets;
}

std::string DumpJson(const Json& value) {
    // Compact output; invalid UTF-8 bytes are replaced with U+FFFD instead of raising an
    // exception.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

JsonReport::JsonReport(std::string path) : path_(std::move(path)) {}

void JsonReport::Begin(const ReportContext& context) {
    out_ = std::make_unique<OutputFile>(path_);
    Json sites = Json::array();
    for (const std::string& site : context.Sites) sites.push_back(HostTextToUtf8(site));
    const Json head{{"schemaVersion", kJsonSchemaVersion},
                    {"generatedAt", IsoDateTime(context.GeneratedSeconds)},
                    {"reportDate", IsoDate(context.Today)},
                    {"thresholds",
                     {{"definitionsMaxAgeDays", context.Limits.DefinitionsMaxAgeDays},
                      {"unchangedMaxDays", context.Limits.UnchangedMaxDays}}},
                    {"sites", std::move(sites)}};
    std::string text = DumpJson(head);
    // A compact object dump ends with '}', so dropping it leaves the object open for the members
    // written after it.
    text.pop_back(); // the closing brace: the machines follow
    *out_ << text << ",\"machines\":[";
}

// The first machine is preceded by a newline only, each later one by a comma and a newline.
void JsonReport::AddMachine(const Machine& machine, const MachineProblems& problems) {
    *out_ << (firstMachine_ ? "\n" : ",\n") << MachineJsonText(machine, problems);
    firstMachine_ = false;
}

Json DamagedFileJson(const DamagedFile& file) {
    return {{"site", HostTextToUtf8(file.Site)}, {"file", HostTextToUtf8(file.FileName)}, {"reason", HostTextToUtf8(file.Reason)}};
}

Json OrphanLogJson(const OrphanLog& log) {
    return {{"site", HostTextToUtf8(log.Site)}, {"name", text(log.Name)}, {"errorRecords", errorRecords(log.Errors)}};
}

void JsonReport::AddDamaged(const DamagedFile& file) { damaged_.push_back(DamagedFileJson(file)); }

void JsonReport::AddOrphanLog(const OrphanLog& log) { orphans_.push_back(OrphanLogJson(log)); }

// Must run once, after Begin, since it writes the closing brace Begin left off. With no machine
// the array closes as "[]", otherwise "]" goes on its own line.
void JsonReport::Finish(const ReportSummary& summary) {
    Json antivirus = Json::object();
    // Antivirus keys and counts, paired by index, become one object keyed by the distribution's
    // key.
    for (std::size_t i = 0; i < summary.Antivirus().Keys.size(); ++i)
        antivirus[std::string(summary.Antivirus().Keys[i])] = summary.Antivirus().Counts[i];
    const Json summaryJson{{"machineCount", summary.Machines()},
                           {"damagedFileCount", summary.DamagedFiles()},
                           {"logsWithoutInventoryCount", summary.OrphanLogs()},
                           {"machinesWithErrorRecordsCount", summary.Failures().Counts[0]},
                           {"unchangedInventoryCount", summary.Failures().Counts[1]},
                           {"sites", namedCounts(summary.MachinesBySite(), "site", true)},
                           {"operatingSystems", namedCounts(summary.OperatingSystems(), "os", false)},
                           {"ramDistribution", DistributionJson(summary.Ram(), "MB")},
                           {"diskTotalDistribution", DistributionJson(summary.DiskTotal(), "MB")},
                           {"diskFreeDistribution", DistributionJson(summary.DiskFree(), "Percent")},
                           {"antivirus", std::move(antivirus)}};
    *out_ << (firstMachine_ ? "]" : "\n]") << ",\n\"damagedFiles\":" << DumpJson(damaged_)
          << ",\n\"logsWithoutInventory\":" << DumpJson(orphans_) << ",\n\"summary\":" << DumpJson(summaryJson)
          << ",\n\"software\":" << DumpJson(namedCounts(summary.SoftwareTitles(), "title", false)) << "}\n";
    out_->Close();
}

} // namespace varnolt::report

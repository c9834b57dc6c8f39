/*
 * Writes the report as four CSV files through the ReportSink calls. Begin creates the folder and
 * opens machines.csv, installations.csv and problems.csv, each with its heading row. Each
 * AddMachine appends one machine row, one installation row per software title and one problem row
 * per problem found, and AddDamaged and AddOrphanLog add problem rows too. Finish writes
 * software.csv from the summary and closes every file. All text cells pass through CsvCell with
 * the separator fixed in the constructor; inventory texts are read as Windows-1252, host texts go
 * through HostTextToUtf8. Begin must come before any Add call, since the files are opened there.
 */
#include "report/CsvReport.h"

#include <filesystem>

#include "report/Dates.h"
#include "report/HostText.h"
#include "shared/Cp1252.h"
#include "shared/Errors.h"

namespace varnolt::report {
namespace {

// Written at the start of every file that open() creates, before the heading row.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// An absent number gives an empty cell rather than 0, so unknown and zero stay apart.
std::string numberCell(const std::optional<std::int64_t>& value) {
    return value ? std::to_string(*value) : std::string();
}

std::string joined(const TextList& items) {
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : " ") + item;
    return text;
}

// "{0}" in a text replaced by a number.
std::string withNumber(std::string_view text, std::int64_t number) {
    std::string out(text);
    // Only the first "{0}" is replaced, and a text without one comes back unchanged: "older than
    // {0} days" with 30 gives "older than 30 days".
    const std::size_t at = out.find("{0}");
    if (at != std::string::npos) out.replace(at, 3, std::to_string(number));
    return out;
}

std::string errorTexts(const std::vector<ErrorRecord>& errors) {
    std::string text;
    // Key=Text per record, one per line; the line breaks make CsvCell quote the cell.
    for (const ErrorRecord& record : errors) text += (text.empty() ? "" : "\n") + record.Key + "=" + record.Text;
    return text;
}

} // namespace

std::string CsvCell(std::string_view utf8, char separator, bool isText) {
    std::string cell(utf8);
    // The formula guard applies only to text cells, and headings pass false. The quoting test runs
    // after the apostrophe is added, and inside quotes each double quote is doubled: with ',' the
    // text a"b,c becomes "a""b,c".
    if (isText && !cell.empty() && (cell[0] == '=' || cell[0] == '+' || cell[0] == '-' || cell[0] == '@'))
        cell.insert(0, 1, '\'');
    if (cell.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string::npos) return cell;
    std::string quoted = "\"";
    for (const char c : cell) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// The separator is fixed here for the whole report: ';' for French texts, ',' otherwise. texts_ is
// a reference, so the ReportTexts must outlive the report.
CsvReport::CsvReport(std::string folder, const ReportTexts& texts)
    : folder_(std::move(folder)), texts_(texts), separator_(texts.Language() == ReportLanguage::French ? ';' : ',') {}

std::unique_ptr<OutputFile> CsvReport::open(const char* name) {
    auto file = std::make_unique<OutputFile>((std::filesystem::path(folder_) / name).string());
    file->Write(kByteOrderMark);
    return file;
}

// Cells arrive already made by CsvCell or as plain numbers; row only joins them and ends the line
// with CR LF.
void CsvReport::row(OutputFile& file, const std::vector<std::string>& cells) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) line += separator_;
        line += cells[i];
    }
    file << line << "\r\n";
}

// Headings come from the language's texts and never get the formula apostrophe.
std::vector<std::string> CsvReport::headings(std::initializer_list<const char*> keys) const {
    std::vector<std::string> cells;
    for (const char* key : keys) cells.push_back(CsvCell(texts_.Text(key), separator_, false));
    return cells;
}

void CsvReport::Begin(const ReportContext& context) {
    // context_ is kept for AddMachine, which puts its limits into the problem texts.
    context_ = context;
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    // create_directories reports no error when the folder already exists; any other failure throws
    // EFCreateError with the system message.
    if (error) throw EFCreateError("Cannot create folder \"" + folder_ + "\". " + error.message());
    machines_ = open("machines.csv");
    // The heading order must match the cell order of the machine row in AddMachine.
    row(*machines_, headings({"site", "name", "file", "user", "os", "servicePack", "cpu", "cpuMHz", "ramMB",
                              "diskTotalMB", "diskFreeMB", "ip", "mac", "changed", "antivirus", "definitions",
                              "definitionsAgeDays", "errorRecords", "comment", "group"}));
    installations_ = open("installations.csv");
    row(*installations_, headings({"software", "site", "name"}));
    problems_ = open("problems.csv");
    row(*problems_, headings({"site", "name", "problem", "detail"}));
}

void CsvReport::AddMachine(const Machine& m, const MachineProblems& problems) {
    // Two converters: text for inventory strings in Windows-1252, host for site and file names
    // that may already be UTF-8.
    const auto text = [&](const std::string& ansi) { return CsvCell(ansiToUtf8(ansi), separator_); };
    const auto host = [&](const std::string& name) { return CsvCell(HostTextToUtf8(name), separator_); };
    row(*machines_, {host(m.Site), text(m.Name), host(m.FileName), text(m.User), text(m.OsName), text(m.ServicePack),
                     text(m.Cpu), numberCell(m.CpuSpeedMHz), numberCell(m.RamMB), numberCell(m.DiskTotalMB),
                     numberCell(m.DiskFreeMB), text(joined(m.IPAddresses)), text(joined(m.MACAddresses)),
                     IsoDateTime(m.ChangedSeconds), text(m.Antivirus.Product),
                     m.Antivirus.Definitions ? IsoDate(*m.Antivirus.Definitions) : std::string(),
                     numberCell(problems.DefinitionsAgeDays), std::to_string(m.Errors.size()), text(m.Comment),
                     text(m.Group)});
    // One installations row per title, so a machine with no software adds none here.
    for (const std::string& title : m.Software) row(*installations_, {text(title), host(m.Site), text(m.Name)});

    // Each problem is its own row, so one machine can add up to four. The limits taken from
    // Begin's context fill the {0} of the outdated and unchanged texts.
    if (problems.NoAntivirus()) problem(m.Site, ansiToUtf8(m.Name), texts_.Text("problemNoAntivirus"), "");
    if (problems.OutdatedDefinitions())
        problem(m.Site, ansiToUtf8(m.Name), withNumber(texts_.Text("problemOutdated"), context_.Limits.DefinitionsMaxAgeDays),
                IsoDate(*m.Antivirus.Definitions));
    if (problems.Unchanged)
        problem(m.Site, ansiToUtf8(m.Name), withNumber(texts_.Text("problemUnchanged"), context_.Limits.UnchangedMaxDays),
                IsoDateTime(m.ChangedSeconds));
    if (problems.ErrorRecords) problem(m.Site, ansiToUtf8(m.Name), texts_.Text("problemErrors"), ansiToUtf8(errorTexts(m.Errors)));
}

// Name and detail arrive already in UTF-8 and the site is converted here. Every cell, the kind
// included, gets the formula guard.
void CsvReport::problem(const std::string& site, const std::string& nameUtf8, std::string_view kind,
                        const std::string& detailUtf8) {
    row(*problems_, {CsvCell(HostTextToUtf8(site), separator_), CsvCell(nameUtf8, separator_),
                     CsvCell(kind, separator_), CsvCell(detailUtf8, separator_)});
}

void CsvReport::AddDamaged(const DamagedFile& file) {
    problem(file.Site, HostTextToUtf8(file.FileName), texts_.Text("problemDamaged"), HostTextToUtf8(file.Reason));
}

void CsvReport::AddOrphanLog(const OrphanLog& log) {
    problem(log.Site, ansiToUtf8(log.Name), texts_.Text("problemNoInventory"), ansiToUtf8(errorTexts(log.Errors)));
}

// software.csv is written whole here because the title counts exist only in the final summary; the
// three streamed files are closed after it.
void CsvReport::Finish(const ReportSummary& summary) {
    auto software = open("software.csv");
    row(*software, headings({"software", "machineCount"}));
    for (const auto& [title, count] : summary.SoftwareTitles())
        row(*software, {CsvCell(ansiToUtf8(title), separator_), std::to_string(count)});
    software->Close();
    machines_->Close();
    installations_->Close();
    problems_->Close();
}

} // namespace varnolt::report

// invreport: a read-only report of one or more repositories as a page, CSV files and JSON.
#include <chrono>
#include <ctime>
#include <iostream>
#include <memory>

#include "ReportCommandLine.h"
#include "report/CsvReport.h"
#include "report/Dates.h"
#include "report/HtmlReport.h"
#include "report/JsonReport.h"
#include "report/RepositoryReader.h"

using namespace varnolt;

namespace {

// Progress at most once a second, so that large repositories show they are moving.
report::ProgressCallback progressOnStandardError() {
    // The time point is shared through a pointer, so every copy of the returned callback updates
    // and reads the same last-report time. It starts at now, so the first progress line comes no
    // sooner than one second in.
    auto last = std::make_shared<std::chrono::steady_clock::time_point>(std::chrono::steady_clock::now());
    return [last](std::int64_t done, std::int64_t total) {
        const auto now = std::chrono::steady_clock::now();
        // The final call, where done reaches total, is always printed so the count ends on the
        // full figure. Calls less than a second after the last printed one are dropped.
        if (done < total && now - *last < std::chrono::seconds(1)) return;
        *last = now;
        std::cerr << "invreport: " << done << " of " << total << " files read\n";
    };
}

} // namespace

int main(int argc, char** argv) {
    invreport::ReportOptions options;
    std::string error;
    if (!invreport::ParseReportCommandLine(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::cerr << "invreport: " << error << "\n" << invreport::kReportUsage;
        // Exit code 2 with the usage on standard error. Help goes to standard output with code 0
        // and reads no folder.
        return 2;
    }
    if (options.Help) {
        std::cout << invreport::kReportUsage;
        return 0;
    }
    const report::ReportTexts texts(options.Language);
    const auto folders = report::LabelFolders(options.Folders);
    report::ReportContext context;
    // One site label per folder, in the order LabelFolders returns them.
    for (const auto& folder : folders) context.Sites.push_back(folder.Label);
    context.Limits = options.Limits;
    context.GeneratedSeconds = static_cast<std::int64_t>(std::time(nullptr));
    context.Today = options.Date.value_or(report::Today());

    std::vector<std::unique_ptr<report::ReportSink>> outputs;
    if (!options.HtmlFile.empty()) outputs.push_back(std::make_unique<report::HtmlReport>(options.HtmlFile, texts));
    if (!options.CsvFolder.empty()) outputs.push_back(std::make_unique<report::CsvReport>(options.CsvFolder, texts));
    if (!options.JsonFile.empty()) outputs.push_back(std::make_unique<report::JsonReport>(options.JsonFile));
    report::ReportSummary summary;
    // The summary is one sink among the others, placed first, so it sees the same data as each
    // output. Its counts are printed to standard error below.
    std::vector<report::ReportSink*> sinks{&summary};
    for (const auto& output : outputs) sinks.push_back(output.get());

    try {
        const auto result = report::ReadRepositories(folders, context, sinks,
                                                     options.Quiet ? report::ProgressCallback() : progressOnStandardError());
        // Every sink, the summary included, is finished with the summary's totals, so outputs can
        // show overall figures written after all files are read.
        for (report::ReportSink* sink : sinks) sink->Finish(summary);
        std::cerr << "invreport: " << summary.Machines() << " machines, " << summary.DamagedFiles()
                  << " damaged files, " << summary.SoftwareTitles().size() << " software titles\n";
        // The counts line is printed even when nothing was read; the exit code 1 comes after the
        // outputs are finished.
        if (result.NothingRead()) {
            std::cerr << "invreport: nothing could be read from the folders given\n";
            return 1;
        }
    } catch (const std::exception& e) {
        // Any exception thrown while reading or writing ends the run with code 2 and its message.
        std::cerr << "invreport: " << e.what() << "\n";
        return 2;
    }
    return 0;
}

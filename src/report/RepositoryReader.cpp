/*
 * Reads each repository folder and hands every machine, damaged file and orphan log to all sinks
 * as it is found. All folders are listed first, so the total file count exists before any sink's
 * Begin and before progress is reported. For each listable folder the site tables are read, then
 * inventory files in file-name order, each paired with its error log by upper-case base name. Logs
 * left unpaired are sent as orphans afterwards. SiteReader shares the run's ReadResult, and
 * readLog's logReadable_ flag tells readOrphanLog whether the log it just read could be used.
 */
#include "report/RepositoryReader.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <system_error>

#include "agent/inventory/InventoryFileReader.h"
#include "report/AntivirusFacts.h"
#include "report/Dates.h"
#include "report/ErrorLogRecords.h"
#include "report/InventoryFacts.h"
#include "report/SiteTables.h"
#include "shared/Cp1252.h"
#include "shared/Errors.h"
#include "shared/FileErrors.h"
#include "shared/FileNames.h"

namespace varnolt::report {
namespace fs = std::filesystem;
namespace {

struct FoundFile {
    fs::path Path;
    std::string BaseName; // file name without its extension
    std::int64_t ChangedSeconds = 0;
};

// What one folder holds for the report, listed before anything is read.
struct FolderListing {
    std::vector<FoundFile> Inventories;
    std::map<std::string, FoundFile> LogsByBaseName; // upper-case base name -> log
    std::string Problem;                             // why the folder could not be listed
};

// Yields 0 when the time stamp cannot be read; otherwise converts the file clock to system time in
// seconds.
std::int64_t changedSeconds(const fs::directory_entry& entry) {
    std::error_code error;
    const auto stamp = entry.last_write_time(error);
    if (error) return 0;
    const auto system = std::chrono::file_clock::to_sys(stamp);
    return std::chrono::duration_cast<std::chrono::seconds>(system.time_since_epoch()).count();
}

FolderListing listFolder(const std::string& folder) {
    FolderListing listing;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    // Iteration stops at the first error, and the message goes into Problem.
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        std::error_code typeError;
        // Entries whose type cannot be determined are skipped like non-files.
        if (!it->is_regular_file(typeError)) continue;
        const std::string extension = ansiUpperCase(it->path().extension().string());
        // The extension is compared after upper-casing, so ".inv" and ".Inv" both count.
        if (extension != ".INV" && extension != ".LOG") continue;
        FoundFile file{it->path(), it->path().stem().string(), changedSeconds(*it)};
        if (extension == ".INV")
            listing.Inventories.push_back(std::move(file));
        else
            listing.LogsByBaseName.emplace(ansiUpperCase(file.BaseName), std::move(file));
    }
    if (error) listing.Problem = error.message();
    // Sorting makes the order machines reach the sinks independent of directory order.
    std::sort(listing.Inventories.begin(), listing.Inventories.end(),
              [](const FoundFile& a, const FoundFile& b) { return a.Path.filename() < b.Path.filename(); });
    return listing;
}

// The whole file; raises EFOpenError / EReadError naming it.
std::string readWholeFile(const fs::path& path) {
    // The deleter closes the file on every exit, throws included.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) throw EFOpenError("cannot open the file: " + errnoReason(errno));
    std::string content;
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) content.append(buffer, n);
    // A zero from fread means end of file or an error, so ferror tells them apart.
    if (std::ferror(file.get())) throw EReadError("cannot read the file: " + errnoReason(errno));
    return content;
}

class SiteReader {
public:
    SiteReader(const RepositoryFolder& folder, const ReportContext& context, const std::vector<ReportSink*>& sinks,
               ReadResult& result)
        : folder_(folder), context_(context), sinks_(sinks), result_(result) {}

    void readTables() {
        const std::string netDb = findFileIgnoringCase((fs::path(folder_.Path) / "NetDB").string());
        // Without a NetDB directory, tables_ stays default-constructed.
        if (!fs::is_directory(netDb)) return;
        try {
            tables_ = SiteTables::Read(netDb);
        } catch (const std::exception& e) {
            damaged("NetDB", e.what());
        }
    }

    void readInventory(const FoundFile& file, FolderListing& listing) {
        Machine machine;
        machine.Site = folder_.Label;
        machine.FileName = file.Path.filename().string();
        machine.ChangedSeconds = file.ChangedSeconds;
        try {
            // An unreadable or unparsable inventory is reported damaged and is neither counted in
            // FilesRead nor sent to sinks.
            ReadInventoryFacts(inventory::ParseInventory(readWholeFile(file.Path)), machine);
        } catch (const std::exception& e) {
            damaged(machine.FileName, e.what());
            return;
        }
        ++result_.FilesRead;
        const auto log = listing.LogsByBaseName.find(ansiUpperCase(file.BaseName));
        if (log != listing.LogsByBaseName.end()) {
            // An unreadable log yields no records and is reported damaged. It is still erased, so
            // it is not sent again as an orphan.
            machine.Errors = readLog(log->second).Records;
            listing.LogsByBaseName.erase(log);
        }
        // Tables are looked up by both workstation name and file base name.
        machine.Comment = tables_.CommentOf(machine.Name, file.BaseName);
        machine.Group = tables_.GroupOf(machine.Name, file.BaseName);
        const MachineProblems problems = ProblemsOf(machine, context_);
        for (ReportSink* sink : sinks_) sink->AddMachine(machine, problems);
    }

    // A log whose workstation left no readable inventory file.
    void readOrphanLog(const FoundFile& file) {
        const ErrorLogContent content = readLog(file);
        // An unreadable log was already reported damaged by readLog.
        if (!logReadable_) return;
        // Uses the log's own workstation name, or the file's base name when the log gives none.
        OrphanLog orphan{folder_.Label, content.Workstation.empty() ? file.BaseName : content.Workstation,
                         content.Records};
        for (ReportSink* sink : sinks_) sink->AddOrphanLog(orphan);
    }

    void damaged(const std::string& fileName, const std::string& reason) {
        const DamagedFile file{folder_.Label, fileName, reason};
        for (ReportSink* sink : sinks_) sink->AddDamaged(file);
    }

private:
    ErrorLogContent readLog(const FoundFile& file) {
        // Cleared first so the flag is false whenever the read throws.
        logReadable_ = false;
        try {
            ErrorLogContent content = ReadErrorLog(file.Path.string());
            logReadable_ = true;
            // Logs count in FilesRead as well as inventories.
            ++result_.FilesRead;
            return content;
        } catch (const std::exception& e) {
            damaged(file.Path.filename().string(), e.what());
            return {};
        }
    }

    const RepositoryFolder& folder_;
    const ReportContext& context_;
    const std::vector<ReportSink*>& sinks_;
    ReadResult& result_;
    SiteTables tables_;
    bool logReadable_ = false;
};

std::string lastComponent(const std::string& path) {
    fs::path p(path);
    while (!p.empty() && p.filename().empty()) p = p.parent_path(); // "repository/" ends with a delimiter
    const std::string name = p.filename().string();
    if (!name.empty() && name != "." && name != "..") return name;
    std::error_code error;
    // "." or ".." is resolved through the absolute path to the real folder name. When that has no
    // name either, as at a root, the path itself is the label.
    const fs::path absolute = fs::weakly_canonical(fs::absolute(path, error), error);
    return absolute.filename().empty() ? path : absolute.filename().string();
}

} // namespace

std::vector<RepositoryFolder> LabelFolders(const std::vector<std::string>& paths) {
    std::vector<RepositoryFolder> folders;
    std::map<std::string, int> uses;
    // Labels are counted first, so two folders such as "a/Paris" and "b/Paris" are each labelled
    // by their full path.
    for (const std::string& path : paths) ++uses[lastComponent(path)];
    for (const std::string& path : paths) {
        const std::string label = lastComponent(path);
        folders.push_back({path, uses[label] > 1 ? path : label});
    }
    return folders;
}

MachineProblems ProblemsOf(const Machine& machine, const ReportContext& context) {
    MachineProblems problems;
    problems.Antivirus = AntivirusStateOn(machine.Antivirus, context.Today, context.Limits.DefinitionsMaxAgeDays);
    // Not clamped, so a definitions date after Today gives a negative age.
    if (machine.Antivirus.Definitions) problems.DefinitionsAgeDays = context.Today - *machine.Antivirus.Definitions;
    // Clamped at zero for time stamps after Today. Unchanged only beyond the limit: 91 days with
    // the limit 90.
    problems.UnchangedDays = std::max<std::int64_t>(0, context.Today - DayOfSeconds(machine.ChangedSeconds));
    problems.Unchanged = problems.UnchangedDays > context.Limits.UnchangedMaxDays;
    problems.ErrorRecords = !machine.Errors.empty();
    return problems;
}

ReadResult ReadRepositories(const std::vector<RepositoryFolder>& folders, const ReportContext& context,
                            const std::vector<ReportSink*>& sinks, const ProgressCallback& progress) {
    ReadResult result;
    std::vector<FolderListing> listings;
    for (const RepositoryFolder& folder : folders) {
        listings.push_back(listFolder(folder.Path));
        result.FilesFound += static_cast<std::int64_t>(listings.back().Inventories.size() +
                                                        listings.back().LogsByBaseName.size());
    }
    for (ReportSink* sink : sinks) sink->Begin(context);

    std::int64_t done = 0;
    for (std::size_t i = 0; i < folders.size(); ++i) {
        SiteReader site(folders[i], context, sinks, result);
        FolderListing& listing = listings[i];
        // An unlistable folder is reported damaged under its path, is not counted in FoldersRead,
        // and none of its files are read, though its partial listing already counted in
        // FilesFound.
        if (!listing.Problem.empty()) {
            site.damaged(folders[i].Path, listing.Problem);
            continue;
        }
        ++result.FoldersRead;
        site.readTables();
        for (const FoundFile& file : listing.Inventories) {
            site.readInventory(file, listing);
            // Progress is reported every 1000 inventories. Orphan logs add to done without a call.
            if (++done % 1000 == 0 && progress) progress(done, result.FilesFound);
        }
        // Map order sends orphan logs sorted by upper-case base name.
        for (const auto& [name, log] : listing.LogsByBaseName) site.readOrphanLog(log);
        done += static_cast<std::int64_t>(listing.LogsByBaseName.size());
        listing = FolderListing(); // the names are no longer needed
    }
    // The final call always reports done equal to found.
    if (progress) progress(result.FilesFound, result.FilesFound);
    return result;
}

} // namespace varnolt::report

#pragma once
// Reads repository folders for the report: every inventory file ("*.inv"), every error log
// ("*.log") and the comments and groups of the tables in "NetDB". Nothing is written into the
// folders. A file that cannot be read is reported as damaged with its reason and the reading goes on.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "report/ReportSink.h"

namespace varnolt::report {

struct RepositoryFolder {
    std::string Path;
    std::string Label; // the site's name in the report
};

struct ReadResult {
    std::int64_t FilesFound = 0;  // inventory files and logs found
    std::int64_t FilesRead = 0;   // of those, read without damage
    std::int64_t FoldersRead = 0; // folders that could be listed
    // True when there was something to read and nothing of it could be read.
    bool NothingRead() const { return FoldersRead == 0 || (FilesFound > 0 && FilesRead == 0); }
};

// Progress: files done and files in all (called every so often, and once at the end).
using ProgressCallback = std::function<void(std::int64_t done, std::int64_t total)>;

// Site labels for folders: the last component of each path, made unique by the path itself when
// two folders share a last component.
std::vector<RepositoryFolder> LabelFolders(const std::vector<std::string>& paths);

// The problems of a machine on `context.Today` by `context.Limits`.
MachineProblems ProblemsOf(const Machine& machine, const ReportContext& context);

ReadResult ReadRepositories(const std::vector<RepositoryFolder>& folders, const ReportContext& context,
                            const std::vector<ReportSink*>& sinks, const ProgressCallback& progress);

} // namespace varnolt::report

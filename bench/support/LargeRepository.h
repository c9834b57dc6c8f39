#pragma once
// Repositories of many files for the benchmarks. Making one of a million files takes minutes, so
// each is made once under the benchmark data folder and found there by later runs.
#include <cstddef>
#include <string>
#include <vector>

#include "support/ProgramRun.h"

namespace varnolt::bench {

// $VARNOLT_BENCH_DATA, else "varnolt-bench-data" in the system's temporary folder; made if needed.
std::string benchDataFolder();

// A folder of the data folder holding `files` empty files named as a repository's are (an
// inventory file and an error log per workstation: PC0000000.inv, PC0000000.log, PC0000001.inv,
// ...), made on the first call and reused afterwards. Returns its path with a trailing '/'.
// Other files may be added by the benchmarks; the workstation files are never removed.
std::string largeRepository(std::size_t files);

// An empty folder of the data folder for the comparison runs, emptied on every call.
std::string emptyRepository(const std::string& name);

// One listing of `folder`: the names alone, or the names and the status (lstat) of every entry.
Cost listFolderOnce(const std::string& folder, bool withStatus, std::size_t* entries = nullptr);

// Removes `folder` + `name` if it is there.
void removeFile(const std::string& folder, const std::string& name);

// Puts the special-software list ("Dozuvezad.ini", one entry) into the repository, or takes it away.
void placeListFile(const std::string& repository, bool withListFile);

// The repository sizes named on the command line; 100,000 and 1,000,000 when none is.
std::vector<std::size_t> sizesFromArguments(int argc, char** argv);

// $VARNOLT_BENCH_RUNS when it is a positive number, else `otherwise`.
int runsEach(int otherwise);

} // namespace varnolt::bench

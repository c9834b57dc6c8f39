// The census agent (the real one, this machine's census) in a repository of many files: a first
// census (no inventory file of this computer yet) and an unchanged re-run, each with and without
// the special-software list in the repository, against the same run in an empty folder and
// against one listing of the folder (names only), CPU time (user + system) and wall clock. Then the
// same in folders that fold letter case themselves (ext4/f2fs/tmpfs case-folding folders): where the
// kernel offers no case folding, the folders' case-folding attribute is added to the kernel's
// answers by a library loaded into the agent (CaseFoldingFolders.cpp); its figures say so.
//
//   bench_census_large [files ...]        (default: 100000 1000000; VARNOLT_BENCH_RUNS runs each)
//
// The repositories are made once under $VARNOLT_BENCH_DATA (default: the temporary folder).
#include "shared/host/HostFiles.h"
#include "support/LargeRepository.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

namespace {

using namespace varnolt::bench;

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    varnolt::host::ForEachNameIn(folder, [&](std::string_view name) { names.emplace_back(name); });
    return names;
}

class CensusBench {
public:
    CensusBench() : agent_(BENCH_AGENT_PATH), runs_(runsEach(5)) {
        // The names this computer's census writes, learnt from one census into an empty folder.
        const std::string probe = emptyRepository("census-names");
        runProgram(agent_, {probe});
        ownNames_ = namesIn(probe);
        for (const char* extension : {".log", ".lgi", ".hdw", ".LOG", ".LGI", ".HDW"})
            for (const std::string& name : std::vector<std::string>(ownNames_))
                ownNames_.push_back(name.substr(0, name.rfind('.')) + extension);
    }

    struct Figures {
        Cost first, rerun;
    };

    Figures measure(const std::string& repository, bool withListFile, bool caseFolding) {
        placeListFile(repository, withListFile);
        const std::vector<std::string> environment =
            caseFolding ? std::vector<std::string>{std::string("LD_PRELOAD=") + BENCH_CASE_FOLDING_LIBRARY,
                                                   "VARNOLT_BENCH_CASE_FOLDING=" + repository}
                        : std::vector<std::string>{};
        Figures figures;
        std::vector<Cost> first, rerun;
        for (int i = 0; i < runs_; ++i) {
            for (const std::string& name : ownNames_) removeFile(repository, name);
            first.push_back(runProgram(agent_, {repository}, environment));
        }
        for (int i = 0; i < runs_; ++i) rerun.push_back(runProgram(agent_, {repository}, environment));
        figures.first = medianCost(first);
        figures.rerun = medianCost(rerun);
        return figures;
    }

    int runs() const { return runs_; }

private:
    std::string agent_;
    int runs_;
    std::vector<std::string> ownNames_;
};

void printLine(const char* what, const Cost& cost, const Cost& empty, const Cost& listing) {
    std::printf("    %-10s %9s ms CPU %9s ms wall | vs empty folder: %7s CPU %7s wall | vs one listing: %7s CPU\n",
                what, millis(cost.cpuMs).c_str(), millis(cost.wallMs).c_str(), ratio(cost.cpuMs, empty.cpuMs).c_str(),
                ratio(cost.wallMs, empty.wallMs).c_str(), ratio(cost.cpuMs, listing.cpuMs).c_str());
}

void measureAll(CensusBench& bench, const std::vector<std::size_t>& sizes, bool caseFolding) {
    std::printf("%s\n", caseFolding ? "folders that fold letter case (the case-folding attribute added to the kernel's answer)"
                                    : "folders as they are on this host");
    for (const bool withListFile : {false, true}) {
        const CensusBench::Figures empty = bench.measure(emptyRepository("census-empty"), withListFile, caseFolding);
        std::printf("empty folder, %s list file: first %s ms CPU, re-run %s ms CPU\n", withListFile ? "with" : "without",
                    millis(empty.first.cpuMs).c_str(), millis(empty.rerun.cpuMs).c_str());
        for (const std::size_t files : sizes) {
            const std::string repository = largeRepository(files);
            const CensusBench::Figures figures = bench.measure(repository, withListFile, caseFolding);
            std::vector<Cost> listings;
            for (int i = 0; i < 3; ++i) listings.push_back(listFolderOnce(repository, false));
            const Cost listing = medianCost(listings);
            std::printf("  %zu files, %s list file (one listing: %s ms CPU, %s ms wall)\n", files,
                        withListFile ? "with" : "without", millis(listing.cpuMs).c_str(),
                        millis(listing.wallMs).c_str());
            printLine("first", figures.first, empty.first, listing);
            printLine("re-run", figures.rerun, empty.rerun, listing);
        }
    }
}

} // namespace

int main(int argc, char** argv) try {
    const std::vector<std::size_t> sizes = sizesFromArguments(argc, argv);
    CensusBench bench;
    std::printf("census agent %s, median of %d runs each\n", BENCH_AGENT_PATH, bench.runs());
    for (const bool caseFolding : {false, true}) measureAll(bench, sizes, caseFolding);
    return 0;
} catch (const std::exception& failure) {
    std::fprintf(stderr, "bench_census_large: %s\n", failure.what());
    return 1;
}

// The wizard's preparation run, `ServerWizard --prepare <repository> --yes` from the installation
// folder (its census agent included), in repositories of many files, with and without the
// special-software list there, against the same run on an empty folder and against one listing
// of the repository with the status of every entry; wall clock (until the wizard ended, and until
// the census agent it starts detached ended too) and CPU time (user + system, the agent's included).
//
//   bench_wizard_prepare [files ...]      (default: 100000 1000000; VARNOLT_BENCH_RUNS runs each)
//
// The repositories are made once under $VARNOLT_BENCH_DATA (default: the temporary folder); the
// first preparation of each is not counted (it makes the folders and copies the tables).
#include "support/LargeRepository.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

namespace {

using namespace varnolt::bench;

Cost prepare(const std::string& repository, bool withListFile, int runs) {
    const std::vector<std::string> arguments{"--prepare", repository, "--yes"};
    placeListFile(repository, withListFile);
    runProgram(BENCH_WIZARD_PATH, arguments); // the repository is of this generation from now on
    std::vector<Cost> costs;
    for (int i = 0; i < runs; ++i) {
        placeListFile(repository, withListFile);
        costs.push_back(runProgram(BENCH_WIZARD_PATH, arguments));
    }
    return medianCost(costs);
}

} // namespace

int main(int argc, char** argv) try {
    const std::vector<std::size_t> sizes = sizesFromArguments(argc, argv);
    const int runs = runsEach(3);
    std::printf("%s --prepare, median of %d runs each\n", BENCH_WIZARD_PATH, runs);
    for (const bool withListFile : {false, true}) {
        const Cost empty = prepare(emptyRepository("prepare-empty"), withListFile, runs);
        std::printf("empty folder, %s list file: %s ms wall (%s ms with its agent), %s ms CPU\n",
                    withListFile ? "with" : "without", millis(empty.wallMs).c_str(), millis(empty.wallAllMs).c_str(),
                    millis(empty.cpuMs).c_str());
        for (const std::size_t files : sizes) {
            const std::string repository = largeRepository(files);
            const Cost cost = prepare(repository, withListFile, runs);
            std::vector<Cost> listings;
            for (int i = 0; i < 3; ++i) listings.push_back(listFolderOnce(repository, true));
            const Cost listing = medianCost(listings);
            std::printf("  %zu files, %s list file: %s ms wall (%s ms with its agent), %s ms CPU\n", files,
                        withListFile ? "with" : "without", millis(cost.wallMs).c_str(), millis(cost.wallAllMs).c_str(),
                        millis(cost.cpuMs).c_str());
            std::printf("    one listing with status: %s ms wall, %s ms CPU\n", millis(listing.wallMs).c_str(),
                        millis(listing.cpuMs).c_str());
            std::printf("    vs one listing with status: %s wall (%s with its agent), %s CPU | vs empty folder: %s wall, "
                        "%s CPU\n",
                        ratio(cost.wallMs, listing.wallMs).c_str(), ratio(cost.wallAllMs, listing.wallMs).c_str(),
                        ratio(cost.cpuMs, listing.cpuMs).c_str(), ratio(cost.wallMs, empty.wallMs).c_str(),
                        ratio(cost.cpuMs, empty.cpuMs).c_str());
        }
    }
    return 0;
} catch (const std::exception& failure) {
    std::fprintf(stderr, "bench_wizard_prepare: %s\n", failure.what());
    return 1;
}

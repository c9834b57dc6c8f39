// The import of a large previous version and the conversion of a large old tree table: 10,000,
// 100,000 and 1,000,000 workstation comments, trees of as many nodes, a "vtv.db" of 20,000 nodes.
// Each run starts from freshly made files; only the import or conversion itself is timed, in a
// process of its own, whose peak memory (resident set) is reported beside the time: the import
// reads its files line by line, so the peak stays flat whatever their size. "base_peak_MiB" is the
// peak of a process that does nothing, the benchmark's own share of every figure.
#include "RepositoryFixture.h"

#include "tables/TableBatch.h"
#include "wizard/tables/ImportPreviousVersion.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace varnolt::wizard {
namespace {

using testing::RepositoryFixture;

constexpr int kConvertedNodes = 20000;
constexpr int kTopGroups = 100;
constexpr int kSubGroups = 10; // per top group

std::string guid(int n) {
    char text[40];
    std::snprintf(text, sizeof text, "{%08X-4E2A-11D0-A0B4-%012d}", n, n);
    return text;
}

// Group names, some with accented letters, some starting with one.
std::string topGroup(int n) { return (n % 3 == 0 ? "\xC9tage " : "Comptabilit\xE9 ") + std::to_string(n); }
std::string subGroup(int top, int n) { return "Service " + std::to_string(top) + "-" + std::to_string(n); }

void writeStationsIni(const std::string& path, int comments) {
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < comments; ++i)
        out << guid(i) << "    abcPoste du bureau " << i << " (2e \xE9tage)\r\n";
}

// The nodes of a tree in tree order: the root, then each top group with its sub-groups, each
// sub-group followed by its workstations, until `count` nodes.
struct Node {
    std::string name;
    int kind;   // 1 root, 2 workstation, 3 group
    int level;
    std::string parent;
};

void forEachTreeNode(int count, const std::function<void(const Node&)>& visit) {
    visit({"Parc", 1, 0, ""});
    const int groups = kTopGroups * (1 + kSubGroups);
    const int perSubGroup = (count - 1 - groups) / (kTopGroups * kSubGroups);
    int station = 0;
    for (int t = 0; t < kTopGroups; ++t) {
        visit({topGroup(t), 3, 1, "Parc"});
        for (int s = 0; s < kSubGroups; ++s) {
            visit({subGroup(t, s), 3, 2, topGroup(t)});
            for (int w = 0; w < perSubGroup; ++w) visit({guid(station++), 2, 3, subGroup(t, s)});
        }
    }
    for (int n = 1 + groups + station; n < count; ++n) visit({guid(station++), 2, 1, "Parc"});
}

void writeStationsTvs(const std::string& path, int nodes) {
    std::ofstream out(path, std::ios::binary);
    forEachTreeNode(nodes, [&](const Node& node) {
        out << node.name << (node.kind == 2 ? "    poste" : "") << "\r\n" << node.kind << "\r\n" << node.level << "\r\n";
    });
}

void writeVtv(const std::string& netDb, int nodes) {
    tables::TTable tree;
    tree.SetTableName(tables::testing::createSchemaTable(netDb, "vtv.db"));
    tree.Open();
    tables::TableBatch batch({&tree}, 5000);
    forEachTreeNode(nodes, [&](const Node& node) {
        tree.Append();
        tree.FieldByName("Nom").SetAsString(node.name);
        tree.FieldByName("NomGroupe").SetAsString(node.parent);
        tree.FieldByName("ImageIndex").SetAsInteger(node.kind);
        if (node.kind == 2) tree.FieldByName("GUID").SetAsString(node.name);
        tree.Post();
        batch.rowPosted();
    });
    batch.finish();
    tree.Close();
}

int rowCount(const std::string& path) {
    tables::TTable table;
    table.SetTableName(path);
    table.Open();
    return table.RecordCount();
}

void expectRows(benchmark::State& state, const std::string& path, int expected) {
    const int rows = rowCount(path);
    if (rows != expected)
        state.SkipWithError(("expected " + std::to_string(expected) + " rows, found " + std::to_string(rows)).c_str());
}

int groupCount() { return 1 + kTopGroups * (1 + kSubGroups); }

void expectTreeRows(benchmark::State& state, const RepositoryFixture& fixture, int nodes) {
    expectRows(state, fixture.netDb + "Groupes.db", groupCount());
    expectRows(state, fixture.netDb + "guidgrp.db", nodes - groupCount());
}

struct ChildRun {
    double seconds = 0;
    double peakMiB = 0;
    bool ok = false;
};

// Runs `work` in a process of its own: its time and its peak resident set.
ChildRun inChildProcess(const std::function<void()>& work) {
    const auto begin = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        try {
            work();
            ::_exit(0);
        } catch (...) {
            ::_exit(1);
        }
    }
    ChildRun run;
    int status = 0;
    rusage usage{};
    if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid) return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// Each iteration times `work` alone, in a process of its own, on a fresh repository that
// `prepare` fills; `check` then looks at what it wrote.
template <typename Prepare, typename Work, typename Check>
void timeOnFreshRepository(benchmark::State& state, Prepare prepare, Work work, Check check) {
    double peak = 0;
    for (auto _ : state) {
        auto fixture = std::make_unique<RepositoryFixture>();
        prepare(*fixture);
        const ChildRun run = inChildProcess([&] { work(*fixture); });
        if (!run.ok) state.SkipWithError("the import failed");
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peakMiB);
        check(*fixture);
    }
    state.counters["peak_MiB"] = peak;
    state.counters["base_peak_MiB"] = inChildProcess([] {}).peakMiB;
}

void BM_ImportComments(benchmark::State& state) {
    const int comments = static_cast<int>(state.range(0));
    timeOnFreshRepository(
        state, [&](RepositoryFixture& fixture) { writeStationsIni(fixture.import + "Stations.ini", comments); },
        [&](RepositoryFixture& fixture) {
            TdmInventaire dm(fixture.paths());
            const CommentImportResult result = ImportComments(dm, fixture.import);
            if (!result.completed) throw std::runtime_error(result.errorMessage);
        },
        [&](RepositoryFixture& fixture) { expectRows(state, fixture.netDb + "P_comm.db", comments); });
    state.counters["rows/s"] = benchmark::Counter(comments, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ImportTree(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    timeOnFreshRepository(
        state, [&](RepositoryFixture& fixture) { writeStationsTvs(fixture.import + "Stations.tvs", nodes); },
        [&](RepositoryFixture& fixture) {
            TdmInventaire dm(fixture.paths());
            ImportTree(dm, fixture.import);
        },
        [&](RepositoryFixture& fixture) { expectTreeRows(state, fixture, nodes); });
    state.counters["nodes/s"] = benchmark::Counter(nodes, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ConvertTreeTable20k(benchmark::State& state) {
    timeOnFreshRepository(
        state, [&](RepositoryFixture& fixture) { writeVtv(fixture.netDb, kConvertedNodes); },
        [&](RepositoryFixture& fixture) { ConvertTreeTable(fixture.paths()); },
        [&](RepositoryFixture& fixture) { expectTreeRows(state, fixture, kConvertedNodes); });
    state.counters["nodes/s"] = benchmark::Counter(kConvertedNodes, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_ImportComments)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_ImportTree)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_ConvertTreeTable20k)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

} // namespace
} // namespace varnolt::wizard

BENCHMARK_MAIN();

// The import of a large previous version and the conversion of a large old tree table: 100,000
// workstation comments, a tree of 20,000 nodes, a "vtv.db" of 20,000 nodes. Each run starts from
// freshly made files; only the import or conversion itself is timed. Each must take seconds at most.
#include "RepositoryFixture.h"

#include "tables/TableBatch.h"
#include "wizard/ImportPreviousVersion.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace varnolt::wizard {
namespace {

using testing::RepositoryFixture;

constexpr int kComments = 100000;
constexpr int kTreeNodes = 20000;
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

std::string stationsIni() {
    std::string content;
    content.reserve(static_cast<std::size_t>(kComments) * 80);
    for (int i = 0; i < kComments; ++i)
        content += guid(i) + "    abcPoste du bureau " + std::to_string(i) + " (2e \xE9tage)\r\n";
    return content;
}

// The nodes of the tree in tree order: the root, then each top group with its sub-groups, each
// sub-group followed by its workstations, until kTreeNodes nodes.
struct Node {
    std::string name;
    int kind;   // 1 root, 2 workstation, 3 group
    int level;
    std::string parent;
};

std::vector<Node> treeNodes() {
    std::vector<Node> nodes{{"Parc", 1, 0, ""}};
    const int groups = kTopGroups * (1 + kSubGroups);
    const int perSubGroup = (kTreeNodes - 1 - groups) / (kTopGroups * kSubGroups);
    int station = 0;
    for (int t = 0; t < kTopGroups; ++t) {
        nodes.push_back({topGroup(t), 3, 1, "Parc"});
        for (int s = 0; s < kSubGroups; ++s) {
            nodes.push_back({subGroup(t, s), 3, 2, topGroup(t)});
            for (int w = 0; w < perSubGroup; ++w) nodes.push_back({guid(station++), 2, 3, subGroup(t, s)});
        }
    }
    while (static_cast<int>(nodes.size()) < kTreeNodes) nodes.push_back({guid(station++), 2, 1, "Parc"});
    return nodes;
}

std::string stationsTvs(const std::vector<Node>& nodes) {
    std::string content;
    for (const Node& node : nodes)
        content += node.name + (node.kind == 2 ? "    poste" : "") + "\r\n" + std::to_string(node.kind) + "\r\n" +
                   std::to_string(node.level) + "\r\n";
    return content;
}

void writeVtv(const std::string& netDb, const std::vector<Node>& nodes) {
    tables::TTable tree;
    tree.SetTableName(tables::testing::createSchemaTable(netDb, "vtv.db"));
    tree.Open();
    tables::TableBatch batch({&tree}, 5000);
    for (const Node& node : nodes) {
        tree.Append();
        tree.FieldByName("Nom").SetAsString(node.name);
        tree.FieldByName("NomGroupe").SetAsString(node.parent);
        tree.FieldByName("ImageIndex").SetAsInteger(node.kind);
        if (node.kind == 2) tree.FieldByName("GUID").SetAsString(node.name);
        tree.Post();
        batch.rowPosted();
    }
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

void expectTreeRows(benchmark::State& state, const RepositoryFixture& fixture) {
    expectRows(state, fixture.netDb + "Groupes.db", groupCount());
    expectRows(state, fixture.netDb + "guidgrp.db", kTreeNodes - groupCount());
}

// Each iteration times `work` alone, on a fresh repository that `prepare` fills; `check` then looks
// at what it wrote.
template <typename Prepare, typename Work, typename Check>
void timeOnFreshRepository(benchmark::State& state, Prepare prepare, Work work, Check check) {
    for (auto _ : state) {
        state.PauseTiming();
        auto fixture = std::make_unique<RepositoryFixture>();
        prepare(*fixture);
        state.ResumeTiming();
        work(*fixture);
        state.PauseTiming();
        check(*fixture);
        fixture.reset();
        state.ResumeTiming();
    }
}

void BM_ImportComments100k(benchmark::State& state) {
    const std::string content = stationsIni();
    timeOnFreshRepository(
        state, [&](RepositoryFixture& fixture) { tables::testing::writeFile(fixture.import + "Stations.ini", content); },
        [&](RepositoryFixture& fixture) {
            TdmInventaire dm(fixture.paths());
            const CommentImportResult result = ImportComments(dm, fixture.import);
            if (!result.completed) state.SkipWithError(result.errorMessage.c_str());
        },
        [&](RepositoryFixture& fixture) { expectRows(state, fixture.netDb + "P_comm.db", kComments); });
    state.counters["rows/s"] = benchmark::Counter(kComments, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ImportTree20k(benchmark::State& state) {
    const std::string content = stationsTvs(treeNodes());
    timeOnFreshRepository(
        state, [&](RepositoryFixture& fixture) { tables::testing::writeFile(fixture.import + "Stations.tvs", content); },
        [&](RepositoryFixture& fixture) {
            TdmInventaire dm(fixture.paths());
            ImportTree(dm, fixture.import);
        },
        [&](RepositoryFixture& fixture) { expectTreeRows(state, fixture); });
    state.counters["nodes/s"] = benchmark::Counter(kTreeNodes, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ConvertTreeTable20k(benchmark::State& state) {
    const std::vector<Node> nodes = treeNodes();
    timeOnFreshRepository(
        state, [&](RepositoryFixture& fixture) { writeVtv(fixture.netDb, nodes); },
        [&](RepositoryFixture& fixture) { ConvertTreeTable(fixture.paths()); },
        [&](RepositoryFixture& fixture) { expectTreeRows(state, fixture); });
    state.counters["nodes/s"] = benchmark::Counter(kTreeNodes, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_ImportComments100k)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ImportTree20k)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ConvertTreeTable20k)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
} // namespace varnolt::wizard

BENCHMARK_MAIN();

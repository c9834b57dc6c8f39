// The special-software list at growing sizes: the wizard's load and save, and the agent's reading
// (the INI store in its literal mode, the entries the file holds). Time per entry must stay flat;
// "bytes_per_entry" is the heap the agent's reading holds per entry.
//   build/bench/software_list/bench_software_list
#include "shared/SoftwareListSections.h"
#include "shared/uMyIniFiles.h"
#include "wizard/SoftwareListFile.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <string>

namespace {

namespace fs = std::filesystem;

// A repository folder holding "Dozuvezad.ini", removed at the end.
class ListFolder {
public:
    // `count` is written apart from `entries`, so a list can claim more entries than it holds, as
    // HugeCountTinyList does. Sections are numbered from 1.
    ListFolder(int entries, long long count) {
        std::string pattern = (fs::temp_directory_path() / "varnolt-bench-list-XXXXXX").string();
        // mkdtemp rewrites the X's inside the string's own buffer and creates the folder. Without
        // it there is nowhere to write, so the run aborts.
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        folder_ = pattern + "/";
        std::ofstream out(folder_ + "Dozuvezad.ini", std::ios::binary);
        out << "[ManualSoftwareCount]\r\nCount=" << count << "\r\n";
        for (int i = 1; i <= entries; ++i)
            out << "[ManualSoftware" << i << "]\r\nName=Logiciel " << i << "\r\nPath=C:\\Prog\\l" << i << ".exe\r\n";
    }
    // Removes the folder with the list and anything the wizard saved beside it.
    ~ListFolder() { fs::remove_all(folder_); }
    const std::string& folder() const { return folder_; }
    std::string file() const { return folder_ + "Dozuvezad.ini"; }

private:
    std::string folder_;
};

void WizardLoadAndSave(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    const ListFolder list(entries, entries);
    // Each iteration loads and saves back the same file, so later iterations read what the
    // previous save wrote.
    for (auto _ : state) {
        varnolt::wizard::SoftwareListModel model;
        varnolt::wizard::LoadSoftwareList(model, list.folder(), "Dozuvezad.ini");
        varnolt::wizard::SaveSoftwareList(model, list.folder(), "Dozuvezad.ini");
        benchmark::DoNotOptimize(model.rowCount());
    }
    // Complexity() fits the measured times against this N; a linear fit means time per entry stays
    // flat.
    state.SetComplexityN(entries);
    state.counters["entries"] = entries;
}

int agentRead(const std::string& file) {
    const varnolt::TMemIniFile list(file, varnolt::TIniLoadMode::Literal);
    // A missing Count reads as "0", and text that is not a number gives 0 from atoi.
    const int count = std::atoi(list.ReadString(varnolt::kSoftwareCountSection, "Count", "0").c_str());
    int found = 0;
    for (const int number : varnolt::ListedSoftwareEntries(list, count))
        found += !list.ReadString(varnolt::SoftwareEntrySection(number), "Path", "").empty();
    return found;
}

void AgentRead(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    const ListFolder list(entries, entries);
    for (auto _ : state) benchmark::DoNotOptimize(agentRead(list.file()));
    // The heap in use is sampled before the second reading and again while `held` is still alive.
    // The agentRead call in between frees its own store before returning, so the difference is
    // mostly `held`. For example, 200,000 bytes over 1,000 entries gives 200.
    const std::size_t before = mallinfo2().uordblks;
    const varnolt::TMemIniFile held(list.file(), varnolt::TIniLoadMode::Literal);
    benchmark::DoNotOptimize(agentRead(list.file()));
    state.counters["bytes_per_entry"] = static_cast<double>(mallinfo2().uordblks - before) / entries;
    state.SetComplexityN(entries);
}

// A 36-byte list whose Count claims two thousand million entries.
void HugeCountTinyList(benchmark::State& state) {
    // 2147483647 is the largest int, the most a Count read with atoi can claim, while the file
    // holds a single entry.
    const ListFolder list(1, 2147483647);
    for (auto _ : state) {
        varnolt::wizard::SoftwareListModel model;
        varnolt::wizard::LoadSoftwareList(model, list.folder(), "Dozuvezad.ini");
        varnolt::wizard::SaveSoftwareList(model, list.folder(), "Dozuvezad.ini");
        benchmark::DoNotOptimize(agentRead(list.file()));
    }
}

} // namespace

BENCHMARK(WizardLoadAndSave)->RangeMultiplier(4)->Range(1000, 256000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(AgentRead)->RangeMultiplier(4)->Range(1000, 256000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(HugeCountTinyList)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

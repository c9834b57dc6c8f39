// Loads a generated INI file of 100,000 lines and runs 100,000 random lookups, with our INI store and,
// for comparison, with Debian's iniparser on the same file.
//   build-x/bench/ini/bench_ini
#include "shared/uMyIniFiles.h"

#include <benchmark/benchmark.h>

#ifdef VARNOLT_WITH_INIPARSER
extern "C" {
#include <iniparser.h>
}
#endif

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kSections = 1000;
// 1,000 × (99 + 1) lines, the "+1" being each section's header line, which is also the item count
// reported by the load benchmarks.
constexpr int kEntriesPerSection = 99;  // 1,000 headers + 99,000 entries = 100,000 lines
constexpr int kLookups = 100000;

std::string sectionName(int s) { return "Poste" + std::to_string(s); }
std::string keyName(int k) { return "Logiciel" + std::to_string(k); }

// The generated file, written once and removed at exit.
class GeneratedFile {
public:
    GeneratedFile() {
        // mkstemp replaces the X's in place and creates the file, giving a unique name. The
        // descriptor is closed and the file is rewritten through a stream. Aborting stops every
        // benchmark, since none can run without the file.
        char pattern[] = "/tmp/varnolt-bench-ini-XXXXXX";
        const int fd = mkstemp(pattern);
        if (fd < 0) std::abort();
        close(fd);
        path_ = pattern;
        std::ofstream out(path_, std::ios::binary);
        for (int s = 0; s < kSections; ++s) {
            // CRLF line endings and quoted Windows paths with backslashes, so both readers parse
            // the same text.
            out << '[' << sectionName(s) << "]\r\n";
            for (int k = 0; k < kEntriesPerSection; ++k)
                out << keyName(k) << " = \"C:\\Program Files\\Editeur " << s << "\\app" << k << ".exe\"\r\n";
        }
    }
    ~GeneratedFile() { std::remove(path_.c_str()); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

const GeneratedFile& generatedFile() {
    // Built on first use by whichever benchmark runs first. Its destructor removes the file at
    // program exit.
    static const GeneratedFile file;
    return file;
}

struct Lookup {
    std::string section;
    std::string key;
    std::string joined;  // "section:key" in lower case, as iniparser wants it
};

// The same random lookups for both readers: one in ten asks for a key that is not there.
const std::vector<Lookup>& lookups() {
    static const std::vector<Lookup> all = [] {
        // A fixed seed gives the same lookup sequence on every run and for both readers.
        std::mt19937 random(20261213);
        // Keys range over 0 to 109 while only 0 to 98 exist, so 11 of the 110 possible key numbers
        // miss.
        std::uniform_int_distribution<int> section(0, kSections - 1), key(0, kEntriesPerSection + 10);
        std::vector<Lookup> result;
        for (int i = 0; i < kLookups; ++i) {
            Lookup l{sectionName(section(random)), keyName(key(random)), {}};
            l.joined = l.section + ":" + l.key;
            // Lower-cased byte by byte; the names are plain ASCII, so this is enough.
            for (char& c : l.joined) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            result.push_back(std::move(l));
        }
        return result;
    }();
    return all;
}

void BM_Load_TMemIniFile(benchmark::State& state) {
    for (auto _ : state) {
        // Each iteration parses the whole file into a new store and discards it, so the time
        // covers a full load.
        varnolt::TMemIniFile ini(generatedFile().path());
        benchmark::DoNotOptimize(ini);
    }
    state.SetItemsProcessed(state.iterations() * (kSections * (kEntriesPerSection + 1)));
}
BENCHMARK(BM_Load_TMemIniFile)->Unit(benchmark::kMillisecond);

void BM_Lookups_TMemIniFile(benchmark::State& state) {
    // The file is loaded once outside the timed loop, so only the lookups are timed.
    const varnolt::TMemIniFile ini(generatedFile().path());
    const auto& wanted = lookups();
    std::size_t found = 0;
    for (auto _ : state) {
        // Reset each iteration, so the counter reports the value bytes of one pass over the
        // 100,000 lookups.
        found = 0;
        for (const Lookup& l : wanted) found += ini.ReadString(l.section, l.key, "").size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["value_bytes"] = static_cast<double>(found);  // the same for both readers
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_Lookups_TMemIniFile)->Unit(benchmark::kMillisecond);

#ifdef VARNOLT_WITH_INIPARSER
// Accepts any message and prints nothing, so iniparser's own messages stay out of the benchmark
// output.
int quietErrors(const char*, ...) { return 0; }

void BM_Load_iniparser(benchmark::State& state) {
    for (auto _ : state) {
        dictionary* d = iniparser_load(generatedFile().path().c_str());
        benchmark::DoNotOptimize(d);
        iniparser_freedict(d);
    }
    state.SetItemsProcessed(state.iterations() * (kSections * (kEntriesPerSection + 1)));
}
BENCHMARK(BM_Load_iniparser)->Unit(benchmark::kMillisecond);

void BM_Lookups_iniparser(benchmark::State& state) {
    // The dictionary is loaded once outside the timed loop and freed after it, as in the store's
    // lookup benchmark.
    dictionary* d = iniparser_load(generatedFile().path().c_str());
    const auto& wanted = lookups();
    std::size_t found = 0;
    for (auto _ : state) {
        found = 0;
        for (const Lookup& l : wanted) {
            const char* value = iniparser_getstring(d, l.joined.c_str(), "");
            found += std::char_traits<char>::length(value);
        }
        benchmark::DoNotOptimize(found);
    }
    iniparser_freedict(d);
    state.counters["value_bytes"] = static_cast<double>(found);
    state.SetItemsProcessed(state.iterations() * kLookups);
}
// This benchmark runs a single iteration of the full lookup pass.
BENCHMARK(BM_Lookups_iniparser)->Unit(benchmark::kMillisecond)->Iterations(1);
#endif

} // namespace

int main(int argc, char** argv) {
#ifdef VARNOLT_WITH_INIPARSER
    // Set before any benchmark loads the file, so every iniparser call runs quiet.
    iniparser_set_error_callback(quietErrors);
#endif
    benchmark::Initialize(&argc, argv);
    // Leftover arguments that the library does not know end the program with exit code 1 before
    // anything is timed.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

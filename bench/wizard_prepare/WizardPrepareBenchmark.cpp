// The wizard's work on a repository that already holds 100,000 inventory files: the state check,
// the open-clients check, the load of the special-software list and the whole preparation run
// (the agent run is a stand-in that writes one file, so the figure is the wizard's own).
//   build-x/bench/wizard_prepare/bench_wizard_prepare
#include "wizard/OpenClients.h"
#include "wizard/RepositoryPreparation.h"
#include "wizard/RepositoryState.h"
#include "wizard/SoftwareListFile.h"

#include <benchmark/benchmark.h>

#include "support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace varnolt::wizard;

constexpr int kInventoryFiles = 100000;

class NoTexts : public WizardTexts {
public:
    std::string Text(const std::string&, const std::string& key) const override { return key; }
};

class SilentUi : public WizardUi {
public:
    bool Confirm(const std::string&) override { return true; }
    void Warn(const std::string&) override {}
    void Inform(const std::string&) override {}
    void ProgressShow(const std::string&) override {}
    void ProgressFile(const std::string&) override {}
    void ProgressPosition(int) override {}
    void ProgressHide() override {}
};

void writeFile(const fs::path& path, const std::string& bytes) { varnolt::test::writeFile(path.string(), bytes); }

// An installation folder and a prepared repository holding kInventoryFiles inventory files and as
// many error logs' worth of names, made once and removed at exit.
class Fixture {
public:
    Fixture() {
        const fs::path wizard = root_ / "Serveur";
        writeFile(wizard / "Dozuvezad" / "Dozuvezad.exe", std::string(2 << 20, 'A'));
        fs::create_directories(wizard / "Tables");
        fs::copy_file(BENCH_AGENT_PATH, wizard / "Dozuvezad" / "Dozuvezad");
        for (const auto& entry : fs::directory_iterator(TEMPLATE_TABLES_DIR))
            fs::copy_file(entry.path(), wizard / "Tables" / entry.path().filename());
        fs::copy_file(VERSION_INI_PATH, wizard / "Version.ini");
        writeFile(root_ / "Client_Setup.exe", std::string(8 << 20, 'C'));
        for (int i = 0; i < kInventoryFiles; ++i)
            writeFile(root_ / "depot" / ("PC" + std::to_string(i) + ".inv"), std::string(2000, 'i'));
        writeFile(root_ / "depot" / "Dozuvezad.ini",
                  "[ManualSoftwareCount]\r\nCount=1\r\n[ManualSoftware1]\r\nName=Outil\r\nPath=c:\\o.exe\r\n");
        wizardFolder_ = wizard.string() + "/";
        repository_ = (root_ / "depot").string() + "/";
        if (!prepareOnce()) std::abort();  // the repository is of this generation from now on
    }

    bool prepareOnce() const {
        NoTexts texts;
        SilentUi ui;
        const RepositoryCheck check = CheckRepositoryState(repository_, texts, ui);
        if (!allowsNext(check.state) || CheckClientsOpen(check.path, texts, ui)) return false;
        SoftwareListModel list;
        LoadSoftwareList(list, check.path, agentListFileName(wizardFolder_));
        PreparationSettings settings;
        settings.repository = check.path;
        settings.wizardFolder = wizardFolder_;
        return PrepareRepository(settings, list, texts, ui);
    }

private:
    varnolt::test::TempFolder folder_{"varnolt-bench-prepare"};
    fs::path root_{folder_.path()};
    std::string wizardFolder_;
    std::string repository_;
};

void BM_PrepareRepositoryOf100000InventoryFiles(benchmark::State& state) {
    static const Fixture fixture;
    for (auto _ : state)
        if (!fixture.prepareOnce()) state.SkipWithError("preparation failed");
    state.counters["inventory_files"] = kInventoryFiles;
}
BENCHMARK(BM_PrepareRepositoryOf100000InventoryFiles)->Unit(benchmark::kSecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();

/*
 * Drives the launcher's client and server install buttons through a RecordedMachine and compares
 * its ordered event log with the expected program starts and dialogs. prepare() sets the client
 * library version and, for the in-use case, registers an engine held by a running process. It also
 * hooks program runs so the installer can upgrade the library at once, on its second run, or
 * never. Any extra or missing start or dialog fails a case, since the whole event list is
 * compared.
 */
#include <gtest/gtest.h>

#include "RecordedMachine.h"
#include "launcher/InstallSteps.h"

namespace varnolt::launcher::test {
namespace {

const std::string kMedium = "D:\\";
// RecordedMachine logs a run as "run " plus the arguments joined by '|', so this is the installer
// started with the DLL as its argument.
const std::string kInstaller = "run D:\\Bin\\MiniReg.exe|BdeInst.dll";
const std::string kLocalShare = "run D:\\Bin\\LocalShare.exe";
const std::string kServer = "run D:\\Bin\\Serveur\\Serveur.exe";
const std::string kClient = "open D:\\Bin\\Client.exe";

// InstallerUpgrades and InstallerWithoutEffect start one build below the ready version. The first
// has its first installer run bring the ready version, the second never. InstallerWorksSecondTime
// upgrades only on the second installer run.
enum class Engine { Ready, Older, InUse, InstallerUpgrades, InstallerWithoutEffect, InstallerWorksSecondTime };
enum class Button { Client, Server };

struct StepCase {
    const char* name;
    Engine engine;
    Button button;
    bool ntFamily;
    std::vector<bool> confirmAnswers;
    std::vector<std::string> expected;
};

// The texts are their own keys, so that the events name the text shown.
std::string keyAsText(std::string_view key) { return "<" + std::string(key) + ">"; }

void prepare(RecordedMachine& machine, Engine engine) {
    // Ready and InUse get the exact client version the engine needs; every other state starts one
    // build lower, so the engine is not ready before the installer runs.
    machine.installClientLibrary(engine == Engine::Ready || engine == Engine::InUse ? "5.0.1.32" : "5.0.1.31");
    if (engine == Engine::InUse) {
        machine.registryValues["Software\\Borland\\Database Engine\\CONFIGFILE01"] = "C:\\BDE\\IDAPI32.CFG";
        machine.existingFiles.push_back("C:\\BDE\\IDAPI32.dll");
        machine.processes = {{77, std::vector<std::string>{"C:\\BDE\\IDAPI32.dll"}}};
    }
    // runs is captured by value into a mutable lambda, so the counter lives in the copy stored in
    // onRun and counts across calls.
    int runs = 0;
    machine.onRun = [&machine, engine, runs](const std::vector<std::string>& argv) mutable {
        // Only installer runs count; the LocalShare and server starts pass through untouched.
        if (argv.front() != "D:\\Bin\\MiniReg.exe") return;
        ++runs;
        const bool upgrades = engine == Engine::InstallerUpgrades || (engine == Engine::InstallerWorksSecondTime && runs == 2);
        if (upgrades) machine.installClientLibrary("5.0.1.32");
    };
}

class InstallStepsCases : public testing::TestWithParam<StepCase> {};

TEST_P(InstallStepsCases, StartWhatTheEngineAndTheSystemAllow) {
    const StepCase& c = GetParam();
    RecordedMachine machine;
    machine.ntFamily = c.ntFamily;
    machine.confirmAnswers = c.confirmAnswers;
    prepare(machine, c.engine);
    // The medium "D:\" is where the D:\Bin\... paths in the expected events come from.
    InstallSteps steps(machine.system(), kMedium, keyAsText);
    if (c.button == Button::Client) steps.InstallGraphicalClient();
    else steps.InstallServer();
    EXPECT_EQ(machine.events, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Installations, InstallStepsCases,
    testing::Values(
        StepCase{"ReadyEngineSkipsTheInstallerForTheServer", Engine::Ready, Button::Server, true, {}, {kLocalShare, kServer}},
        StepCase{"ReadyEngineSkipsTheInstallerForTheClient", Engine::Ready, Button::Client, true, {}, {kLocalShare, kClient}},
        StepCase{"OlderClientLibraryRunsTheInstallerFirst", Engine::InstallerUpgrades, Button::Server, true, {},
                 {kInstaller, kLocalShare, kServer}},
        StepCase{"EngineInUseStartsNothingForTheServer", Engine::InUse, Button::Server, true, {}, {"information <BDEInUse>"}},
        StepCase{"EngineInUseStartsNothingForTheClient", Engine::InUse, Button::Client, true, {}, {"information <BDEInUse>"}},
        StepCase{"CancelAfterAnInstallerWithoutEffectStartsNothingElse", Engine::InstallerWithoutEffect, Button::Client, true,
                 {false}, {kInstaller, "confirm <BDEInstall>"}},
        StepCase{"OkRunsTheInstallerAgain", Engine::InstallerWorksSecondTime, Button::Server, true, {true},
                 {kInstaller, "confirm <BDEInstall>", kInstaller, kLocalShare, kServer}},
        StepCase{"OkAgainAndAgainUntilCancel", Engine::InstallerWithoutEffect, Button::Server, true, {true, true, false},
                 {kInstaller, "confirm <BDEInstall>", kInstaller, "confirm <BDEInstall>", kInstaller, "confirm <BDEInstall>"}},
        StepCase{"ClientOutsideTheNtFamilyIsRefused", Engine::Ready, Button::Client, false, {}, {"message <NotNT>"}},
        StepCase{"ServerOutsideTheNtFamilyIsInstalled", Engine::Ready, Button::Server, false, {}, {kLocalShare, kServer}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InstallSteps, ProgramPathsAreTakenFromTheBinFolderBesideTheLauncher) {
    RecordedMachine machine;
    // With or without a trailing backslash on the medium, exactly one separator joins it to the
    // relative path.
    InstallSteps withBackslash(machine.system(), "C:\\Setup files\\", keyAsText);
    InstallSteps withoutBackslash(machine.system(), "C:\\Setup files", keyAsText);
    EXPECT_EQ(withBackslash.ProgramPath("Bin\\Client.exe"), "C:\\Setup files\\Bin\\Client.exe");
    EXPECT_EQ(withoutBackslash.ProgramPath("Bin\\Serveur\\Serveur.exe"), "C:\\Setup files\\Bin\\Serveur\\Serveur.exe");
}

TEST(InstallSteps, SetUpEngineIsTrueAtOnceWhenTheEngineIsReady) {
    RecordedMachine machine;
    prepare(machine, Engine::Ready);
    InstallSteps steps(machine.system(), kMedium, keyAsText);
    // A ready engine needs no installer, so nothing is run or shown.
    EXPECT_TRUE(steps.SetUpEngine());
    EXPECT_TRUE(machine.events.empty());
}

TEST(InstallSteps, AnEngineThatDoesNotStartIsInstalledEvenWithTheRightClientVersion) {
    RecordedMachine machine;
    prepare(machine, Engine::Ready);
    machine.engineStarts = false;
    // The right client version alone is not enough: a failing engine start still runs the
    // installer. This hook lets the engine start afterwards, so no confirm dialog follows.
    machine.onRun = [&machine](const std::vector<std::string>&) { machine.engineStarts = true; };
    InstallSteps steps(machine.system(), kMedium, keyAsText);
    EXPECT_TRUE(steps.SetUpEngine());
    EXPECT_EQ(machine.events, (std::vector<std::string>{kInstaller}));
}

TEST(InstallSteps, TheHourglassShowsWhileLookingForProgramsThatHoldTheEngine) {
    RecordedMachine machine;
    prepare(machine, Engine::InUse);
    InstallSteps steps(machine.system(), kMedium, keyAsText);
    steps.InstallServer();
    // The process list is asked for once, with the hourglass on, and the hourglass is off again
    // once InstallServer returns.
    EXPECT_EQ(machine.busyWhileListingProcesses, (std::vector<bool>{true}));
    EXPECT_FALSE(machine.busy());
}

} // namespace
} // namespace varnolt::launcher::test

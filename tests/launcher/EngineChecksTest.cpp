/*
 * Checks the launcher's database-engine probes against a RecordedMachine: the search for a process
 * holding a module, the library path derived from the registered configuration file, the in-use
 * and ready verdicts, and the client library version text. Each test fills the machine's recorded
 * registry, processes, files and versions, calls one function and compares its single result. The
 * parameterised suites name each case after its first field, so a failure names the scenario.
 */
#include <gtest/gtest.h>

#include "RecordedMachine.h"
#include "launcher/EngineChecks.h"

namespace varnolt::launcher::test {
namespace {

// RecordedMachine::ReadString joins key path and value name with a backslash, so this string is
// the key "Software\Borland\Database Engine" plus the value CONFIGFILE01.
const std::string kConfigKey = "Software\\Borland\\Database Engine\\CONFIGFILE01";

// Process 4 cannot be opened and is passed over. Process 300 is the first to hold the module, in
// lower case with an upper-case extension, so it wins over 400. A module nobody holds gives 0.
TEST(ModuleLoadedByAnyProcess, GivesTheFirstProcessHoldingTheModuleWhateverItsLetterCase) {
    RecordedMachine machine;
    machine.processes = {
        {4, std::nullopt}, // does not open
        {120, std::vector<std::string>{"C:\\WINDOWS\\explorer.exe", "C:\\WINDOWS\\system32\\ntdll.dll"}},
        {300, std::vector<std::string>{"C:\\Program Files\\Client\\Client.exe", "C:\\Program Files\\Common Files\\Borland Shared\\BDE\\idapi32.DLL"}},
        {400, std::vector<std::string>{"C:\\BDE\\IDAPI32.dll"}},
    };
    EXPECT_EQ(ModuleLoadedByAnyProcess(machine, "IDAPI32.dll"), 300u);
    EXPECT_EQ(ModuleLoadedByAnyProcess(machine, "netapi32.dll"), 0u);
}

// A folder named IDAPI32.dll, a ".bak" suffix and a "MY" prefix must all miss; the empty module
// list of process 11 is allowed.
TEST(ModuleLoadedByAnyProcess, ComparesOnlyTheFileNameAfterTheLastSeparator) {
    RecordedMachine machine;
    machine.processes = {
        {10, std::vector<std::string>{"C:\\IDAPI32.dll\\other.dll", "C:\\x\\IDAPI32.dll.bak", "C:\\x\\MYIDAPI32.dll"}},
        {11, std::vector<std::string>{}},
    };
    EXPECT_EQ(ModuleLoadedByAnyProcess(machine, "IDAPI32.dll"), 0u);
}

// The limits are recorded by the machine: one process-list request, then one module request per
// listed process, so two processes give two entries.
TEST(ModuleLoadedByAnyProcess, AsksForAtMost1024ProcessesAnd1025ModulesEach) {
    RecordedMachine machine;
    machine.processes = {{8, std::vector<std::string>{"a.dll"}}, {9, std::vector<std::string>{"b.dll"}}};
    ModuleLoadedByAnyProcess(machine, "IDAPI32.dll");
    EXPECT_EQ(machine.processLimits, (std::vector<std::size_t>{1024}));
    EXPECT_EQ(machine.moduleLimits, (std::vector<std::size_t>{1025, 1025}));
}

struct LibraryCase {
    const char* name;
    // nullopt leaves the registry value absent, which is distinct from the empty-string case.
    std::optional<std::string> configFile;
    std::string expected;
};

class RegisteredEngineLibraryCases : public testing::TestWithParam<LibraryCase> {};

TEST_P(RegisteredEngineLibraryCases, DropsTheExtensionOfTheConfigurationFile) {
    RecordedMachine machine;
    if (GetParam().configFile) machine.registryValues[kConfigKey] = *GetParam().configFile;
    // The ".CFG" of the usual path becomes ".dll". Texts no longer than an extension, "abc" and
    // "", leave only ".dll", while an unregistered engine gives "" rather than ".dll".
    EXPECT_EQ(RegisteredEngineLibrary(machine), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Registry, RegisteredEngineLibraryCases,
    testing::Values(LibraryCase{"NotRegistered", std::nullopt, ""},
                    LibraryCase{"Usual", "C:\\Program Files\\Common Files\\Borland Shared\\BDE\\IDAPI32.CFG",
                                "C:\\Program Files\\Common Files\\Borland Shared\\BDE\\IDAPI32.dll"},
                    LibraryCase{"ShorterThanAnExtension", "abc", ".dll"},
                    LibraryCase{"Empty", "", ".dll"}),
    [](const auto& info) { return std::string(info.param.name); });

struct InUseCase {
    const char* name;
    bool registered;
    bool libraryPresent;
    bool loaded;
    bool expected;
};

class EngineInUseCases : public testing::TestWithParam<InUseCase> {};

TEST_P(EngineInUseCases, NeedsRegistrationLibraryAndARunningProgramHoldingIt) {
    RecordedMachine machine;
    // The derived C:\BDE\IDAPI32.dll must match the recorded "IDAPI32.DLL" file;
    // RecordedMachine::FileExists compares case-insensitively.
    if (GetParam().registered) machine.registryValues[kConfigKey] = "C:\\BDE\\IDAPI32.CFG";
    if (GetParam().libraryPresent) machine.existingFiles.push_back("C:\\BDE\\IDAPI32.DLL");
    // Process 50 always exists and holds nothing of the engine, so only process 60 can make the
    // engine in use.
    machine.processes = {{50, std::vector<std::string>{"C:\\app\\app.exe"}}};
    if (GetParam().loaded) machine.processes.push_back({60, std::vector<std::string>{"C:\\BDE\\IDAPI32.DLL"}});
    // The same machine serves as the three interfaces EngineInUse takes.
    EXPECT_EQ(EngineInUse(machine, machine, machine), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, EngineInUseCases,
                         testing::Values(InUseCase{"LoadedByAProgram", true, true, true, true},
                                         InUseCase{"NotLoaded", true, true, false, false},
                                         InUseCase{"LibraryMissing", true, false, true, false},
                                         InUseCase{"NotRegistered", false, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DbClientVersion, ReadsTheSystemDirectorysClientLibrary) {
    RecordedMachine machine;
    machine.systemDirectory = "C:\\WINNT\\system32";
    // The file looked up is the system directory plus "\DBCLIENT.DLL".
    machine.versions["C:\\WINNT\\system32\\DBCLIENT.DLL"] = {5, 0, 1, 32};
    EXPECT_EQ(DbClientVersion(machine), "5.0.1.32");
    machine.versions["C:\\WINNT\\system32\\DBCLIENT.DLL"] = {65535, 10, 0, 1024};
    // Each of the four fields is printed as an unsigned decimal, up to 65535.
    EXPECT_EQ(DbClientVersion(machine), "65535.10.0.1024");
}

TEST(DbClientVersion, IsEmptyWithoutVersionInformation) {
    RecordedMachine machine;
    EXPECT_EQ(DbClientVersion(machine), "");
}

struct ReadyCase {
    const char* name;
    bool engineStarts;
    std::optional<std::string> version;
    bool expected;
};

class EngineReadyCases : public testing::TestWithParam<ReadyCase> {};

TEST_P(EngineReadyCases, NeedsAWorkingEngineAndTheExactClientVersion) {
    RecordedMachine machine;
    machine.engineStarts = GetParam().engineStarts;
    if (GetParam().version) machine.installClientLibrary(*GetParam().version);
    EXPECT_EQ(EngineReady(machine, machine), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, EngineReadyCases,
                         testing::Values(ReadyCase{"Ready", true, "5.0.1.32", true},
                                         ReadyCase{"OlderClient", true, "5.0.1.31", false},
                                         ReadyCase{"NewerClient", true, "5.0.1.33", false},
                                         ReadyCase{"NoClientVersion", true, std::nullopt, false},
                                         ReadyCase{"EngineFails", false, "5.0.1.32", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace varnolt::launcher::test

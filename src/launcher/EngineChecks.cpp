/*
 * Answers the engine questions through the launcher's machine interfaces. The registry gives the
 * engine's configuration file, from which the library path is derived. The process walk looks for
 * the engine library among each process's modules. The client library's version resource is
 * formatted and compared with the required text. EngineInUse needs the registration and the file
 * before it walks the processes. EngineReady needs a successful start and stop before it reads the
 * version.
 */
#include "launcher/EngineChecks.h"

#include "shared/Cp1252.h"
#include "shared/Paths.h"

namespace varnolt::launcher {
namespace {

constexpr std::size_t kConfigExtensionLength = 4; // ".CFG"

bool hasModule(const std::vector<std::string>& modulePaths, std::string_view fileName) {
    for (const auto& path : modulePaths)
        if (sameText(extractFileName(path), fileName)) return true;
    return false;
}

std::string versionText(const platform::FileVersion& version) {
    return std::to_string(version.Major) + "." + std::to_string(version.Minor) + "." +
           std::to_string(version.Release) + "." + std::to_string(version.Build);
}

} // namespace

std::uint32_t ModuleLoadedByAnyProcess(ProcessModules& processes, std::string_view fileName) {
    // A process whose modules cannot be read is passed over, not treated as a failure.
    for (const std::uint32_t id : processes.ProcessIds(kMaxProcesses)) {
        const auto modules = processes.ModuleFileNames(id, kMaxModulesPerProcess);
        if (modules && hasModule(*modules, fileName)) return id;
    }
    return 0;
}

std::string RegisteredEngineLibrary(MachineRegistry& registry) {
    const auto configFile = registry.ReadString(std::string(kEngineRegistryKey), std::string(kEngineConfigValue));
    if (!configFile) return {};
    // Drops the four-character extension: "C:\Engine\IDAPI.CFG" becomes "C:\Engine\IDAPI.dll". A
    // path of four characters or fewer keeps nothing, giving just ".dll".
    const std::size_t kept = configFile->size() > kConfigExtensionLength ? configFile->size() - kConfigExtensionLength : 0;
    return configFile->substr(0, kept) + ".dll";
}

bool EngineInUse(MachineRegistry& registry, EngineFiles& files, ProcessModules& processes) {
    const std::string library = RegisteredEngineLibrary(registry);
    if (library.empty() || !files.FileExists(library)) return false;
    return ModuleLoadedByAnyProcess(processes, kEngineLibraryName) != 0;
}

std::string DbClientVersion(EngineFiles& files) {
    const std::string path = includeTrailingBackslash(files.SystemDirectory()) + std::string(kClientLibraryName);
    const auto version = files.FileVersionOf(path);
    return version ? versionText(*version) : std::string();
}

bool EngineReady(DatabaseEngine& engine, EngineFiles& files) {
    if (!engine.InitialiseAndShutDown()) return false;
    return DbClientVersion(files) == kRequiredEngineVersion;
}

} // namespace varnolt::launcher

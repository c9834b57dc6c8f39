#pragma once
// The database engine that both setups need: whether a running program holds it, whether it is
// installed at the version the setups expect, and the version of its client library.
#include <cstdint>
#include <string>
#include <string_view>

#include "launcher/LauncherSystem.h"

namespace varnolt::launcher {

inline constexpr std::string_view kEngineRegistryKey = "Software\\Borland\\Database Engine";
inline constexpr std::string_view kEngineConfigValue = "CONFIGFILE01";
inline constexpr std::string_view kEngineLibraryName = "IDAPI32.dll";
inline constexpr std::string_view kClientLibraryName = "DBCLIENT.DLL";
inline constexpr std::string_view kRequiredEngineVersion = "5.0.1.32";
inline constexpr std::size_t kMaxProcesses = 1024;
inline constexpr std::size_t kMaxModulesPerProcess = 1025;

// The identifier of the first process that has a module of that file name loaded (the name after
// the last separator, compared without regard to letter case), or 0.
std::uint32_t ModuleLoadedByAnyProcess(ProcessModules& processes, std::string_view fileName);

// The engine library next to the engine's registered configuration file: that file's path without
// its last four characters, followed by ".dll"; empty when the engine is not registered.
std::string RegisteredEngineLibrary(MachineRegistry& registry);

// True when the engine is registered, its library is there, and some running program has the
// engine library loaded.
bool EngineInUse(MachineRegistry& registry, EngineFiles& files, ProcessModules& processes);

// The file version of the system directory's client library as "major.minor.release.build";
// empty when the file carries no version information.
std::string DbClientVersion(EngineFiles& files);

// True when the engine initialises and shuts down without error and the client library has the
// required version.
bool EngineReady(DatabaseEngine& engine, EngineFiles& files);

} // namespace varnolt::launcher

/*
 * Declares one stateless Windows-API class for each check interface of LauncherSystem.h. Each
 * class only overrides its interface's methods, so the launcher can use these classes in place of
 * any other implementation.
 */
#pragma once
// The launcher's checks answered by the Windows API.
#include "launcher/LauncherSystem.h"

namespace varnolt::launcher::win32 {

class Win32AccessRights : public AccessRights {
public:
    std::optional<std::vector<TokenGroup>> CurrentTokenGroups() override;
    bool ServiceManagerOpensWithFullRights() override;
};

class Win32SystemFamily : public SystemFamily {
public:
    bool IsNtFamily() override;
};

class Win32MachineRegistry : public MachineRegistry {
public:
    std::optional<std::string> ReadString(const std::string& keyPath, const std::string& valueName) override;
};

class Win32ProcessModules : public ProcessModules {
public:
    // At most limit identifiers; an empty list when the enumeration fails.
    std::vector<std::uint32_t> ProcessIds(std::size_t limit) override;
    // nullopt when the process cannot be opened; an empty list when its modules cannot be listed.
    std::optional<std::vector<std::string>> ModuleFileNames(std::uint32_t processId, std::size_t limit) override;
};

class Win32EngineFiles : public EngineFiles {
public:
    bool FileExists(const std::string& path) override;
    std::string SystemDirectory() override;
    std::optional<platform::FileVersion> FileVersionOf(const std::string& path) override;
};

class Win32DatabaseEngine : public DatabaseEngine {
public:
    bool InitialiseAndShutDown() override;
};

} // namespace varnolt::launcher::win32

#pragma once
// What the launcher's checks and steps ask of the machine, one small interface per concern. The
// Windows implementations live in win32/; the tests answer from recorded data.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileVersion.h"

namespace varnolt::launcher {

// One group of an access token: its security identifier as bytes (revision, sub-authority count,
// identifier authority, sub-authorities little-endian) and its attribute flags.
struct TokenGroup {
    std::vector<std::uint8_t> Sid;
    std::uint32_t Attributes = 0;
};

inline constexpr std::uint32_t kGroupEnabled = 0x00000004;        // SE_GROUP_ENABLED
inline constexpr std::uint32_t kGroupUseForDenyOnly = 0x00000010; // SE_GROUP_USE_FOR_DENY_ONLY

class AccessRights {
public:
    virtual ~AccessRights() = default;
    // The groups of the current thread's token, or of the process's token when the thread has none;
    // nullopt when the token cannot be opened or read.
    virtual std::optional<std::vector<TokenGroup>> CurrentTokenGroups() = 0;
    // Whether the local service control manager opens with read, write and execute rights (the
    // handle is closed again at once).
    virtual bool ServiceManagerOpensWithFullRights() = 0;
};

class SystemFamily {
public:
    virtual ~SystemFamily() = default;
    virtual bool IsNtFamily() = 0;
};

class MachineRegistry {
public:
    virtual ~MachineRegistry() = default;
    // A string value under HKEY_LOCAL_MACHINE; nullopt when the key does not open for reading or
    // the value is missing.
    virtual std::optional<std::string> ReadString(const std::string& keyPath, const std::string& valueName) = 0;
};

class ProcessModules {
public:
    virtual ~ProcessModules() = default;
    // The identifiers of the running processes, at most `limit` of them.
    virtual std::vector<std::uint32_t> ProcessIds(std::size_t limit) = 0;
    // The file names (full paths) of the modules loaded by a process, at most `limit` of them;
    // nullopt when the process does not open for querying and reading.
    virtual std::optional<std::vector<std::string>> ModuleFileNames(std::uint32_t processId, std::size_t limit) = 0;
};

class EngineFiles {
public:
    virtual ~EngineFiles() = default;
    virtual bool FileExists(const std::string& path) = 0;
    // The system directory, without a trailing backslash ("C:\WINDOWS\system32").
    virtual std::string SystemDirectory() = 0;
    // The version words of a file's version resource; nullopt when it has none or cannot be read.
    virtual std::optional<platform::FileVersion> FileVersionOf(const std::string& path) = 0;
};

class DatabaseEngine {
public:
    virtual ~DatabaseEngine() = default;
    // Loads the engine library, initialises the engine with its default settings and shuts it down
    // again; false on any failure.
    virtual bool InitialiseAndShutDown() = 0;
};

class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    // Starts the program with these arguments (argument 0 is the program's path) and, when it
    // started, waits for its end while the launcher's window goes on handling its messages. A
    // program that cannot be started is passed over.
    virtual void RunAndWait(const std::vector<std::string>& argv) = 0;
    // Asks the shell to "open" the file, no parameters, normal window; does not wait.
    virtual void ShellOpen(const std::string& path) = 0;
};

// The launcher's dialogs (texts in Windows-1252).
class LauncherDialogs {
public:
    virtual ~LauncherDialogs() = default;
    // A plain message box with OK.
    virtual void ShowMessage(const std::string& text) = 0;
    // An information dialog with OK.
    virtual void ShowInformation(const std::string& text) = 0;
    // An information dialog with OK and Cancel: true for OK.
    virtual bool ConfirmInformation(const std::string& text) = 0;
    // The hourglass cursor while a slow check runs (true), the normal cursor again (false).
    virtual void ShowBusy(bool busy) = 0;
};

// Everything the two installations need.
struct LauncherSystem {
    SystemFamily& family;
    MachineRegistry& registry;
    ProcessModules& processes;
    EngineFiles& files;
    DatabaseEngine& engine;
    ProgramStarter& starter;
    LauncherDialogs& dialogs;
};

} // namespace varnolt::launcher

#pragma once
// The two installations that the launcher's buttons start, and the engine set-up they share. The
// outside programs are taken from the "Bin" folder beside the launcher.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/LauncherSystem.h"

namespace varnolt::launcher {

// A text of the launcher's language file (section "MainInstaller") by its key.
using LauncherTextLookup = std::function<std::string(std::string_view key)>;

// The outside programs, as paths relative to the launcher's folder.
inline constexpr std::string_view kEngineInstaller = "Bin\\MiniReg.exe";
inline constexpr std::string_view kEngineInstallerArgument = "BdeInst.dll";
inline constexpr std::string_view kLocalShareTool = "Bin\\LocalShare.exe";
inline constexpr std::string_view kClientSetup = "Bin\\Client.exe";
inline constexpr std::string_view kServerSetup = "Bin\\Serveur\\Serveur.exe";

class InstallSteps {
public:
    // `launcherFolder` is the folder of the launcher's executable (with or without its trailing
    // backslash).
    InstallSteps(LauncherSystem system, std::string launcherFolder, LauncherTextLookup texts);

    // The graphical client: only on the NT family; the engine must not be in use and must be ready;
    // then the local-share tool (waited for) and the client setup (through the shell, not waited for).
    void InstallGraphicalClient();
    // The server part: as the graphical client, on every system, ending with the server setup
    // waited for.
    void InstallServer();

    // True once the engine is ready, running the engine installer until it is or until the
    // administrator gives up (false).
    bool SetUpEngine();

    // The full path of one of the outside programs.
    std::string ProgramPath(std::string_view relative) const;

private:
    // The steps both installations share before their own setup: true when the setup may start.
    bool PrepareEngine();
    // EngineInUse under the hourglass (it walks every process's modules).
    bool EngineHeldByAProgram();

    LauncherSystem system_;
    std::string folder_;
    LauncherTextLookup texts_;
};

} // namespace varnolt::launcher

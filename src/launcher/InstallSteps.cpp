/*
 * Runs each installation as a fixed sequence over the LauncherSystem interfaces. First, the engine
 * must not be held by a running program. Then it must be ready, installing it as often as the
 * administrator agrees. After that, the local-share tool runs, and finally the installation's own
 * setup starts.
 */
#include "launcher/InstallSteps.h"

#include "launcher/EngineChecks.h"
#include "shared/Paths.h"

namespace varnolt::launcher {

InstallSteps::InstallSteps(LauncherSystem system, std::string launcherFolder, LauncherTextLookup texts)
    : system_(system), folder_(includeTrailingBackslash(launcherFolder)), texts_(std::move(texts)) {}

std::string InstallSteps::ProgramPath(std::string_view relative) const { return folder_ + std::string(relative); }

bool InstallSteps::SetUpEngine() {
    if (EngineReady(system_.engine, system_.files)) return true;
    // Loops until the engine is ready or the administrator cancels the dialog; each OK reruns the
    // engine installer.
    for (;;) {
        system_.starter.RunAndWait({ProgramPath(kEngineInstaller), std::string(kEngineInstallerArgument)});
        if (EngineReady(system_.engine, system_.files)) return true;
        if (!system_.dialogs.ConfirmInformation(texts_("BDEInstall"))) return false;
    }
}

bool InstallSteps::EngineHeldByAProgram() {
    system_.dialogs.ShowBusy(true);
    const bool inUse = EngineInUse(system_.registry, system_.files, system_.processes);
    system_.dialogs.ShowBusy(false);
    return inUse;
}

bool InstallSteps::PrepareEngine() {
    if (EngineHeldByAProgram()) {
        system_.dialogs.ShowInformation(texts_("BDEInUse"));
        return false;
    }
    if (!SetUpEngine()) return false;
    system_.starter.RunAndWait({ProgramPath(kLocalShareTool)});
    return true;
}

void InstallSteps::InstallGraphicalClient() {
    if (!system_.family.IsNtFamily()) {
        system_.dialogs.ShowMessage(texts_("NotNT"));
        return;
    }
    if (PrepareEngine()) system_.starter.ShellOpen(ProgramPath(kClientSetup));
}

void InstallSteps::InstallServer() {
    if (PrepareEngine()) system_.starter.RunAndWait({ProgramPath(kServerSetup)});
}

} // namespace varnolt::launcher
